#ifndef SOURCENAMES_H
#define SOURCENAMES_H

#include <QFont>
#include <QString>

// Names of generated source for the display's toolkit.

// Blanks and hyphens become "_"; upper-cased when upper is set.
QString toIdentifier(QString text, bool upper);

// Every character of text that is neither an ASCII letter or digit nor one
// of `kept` becomes "_".
QString asciiNameCharacters(QString text, const char *kept);

// The font's weight, slant, underline and strike-out: "" for a plain
// normal font, "Italic", "Bold_Weight75", "Underline_StrikeOut", ...
QString fontStyleSuffix(const QFont &font);

// Name of a font library: English family, style suffix, point size
// ("Arial_12", "Arial_Bold_Weight75_12"). It is a C identifier: a family
// beginning with a digit gets a leading "_", a font sized in pixels ends
// in its pixel size and "px" ("Arial_20px").
QString fontFileName(const QFont &font);

#endif // SOURCENAMES_H
