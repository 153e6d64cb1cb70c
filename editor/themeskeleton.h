#ifndef THEMESKELETON_H
#define THEMESKELETON_H

class QDomDocument;
class QDomElement;

// Appends the canvas of a new theme to the root: a 480 x 320 display with
// a light grey colour background and no widgets.
void writeThemeSkeleton(QDomDocument& document, QDomElement& root);

#endif // THEMESKELETON_H
