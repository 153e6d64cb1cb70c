#ifndef APPEARANCE_H
#define APPEARANCE_H

// The fonts every form is drawn with, whatever the desktop sets: Noto Sans
// CJK at the size the forms were laid out for, also for the forms' family,
// Source Han Sans, which is the same design.
void useFormFonts();

#endif // APPEARANCE_H
