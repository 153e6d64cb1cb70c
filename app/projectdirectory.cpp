/*
 * Holds the one definition of the folder string that others share.
 */
#include "projectdirectory.h"

QString projectDirectory;
