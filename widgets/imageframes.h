#ifndef IMAGEFRAMES_H
#define IMAGEFRAMES_H

#include <QString>
#include <QStringList>
#include <climits>

// Longest time an animation shows a frame, in milliseconds: what the
// display's 16 bits hold.
constexpr int maxFrameDelay = 0xFFFF;

// A picture whose base name ends in "0" starts the frame sequence stem0,
// stem1, ... in its folder. The paths resolve against directory
// (projectDirectory when not given). Only the safe theme picture form
// ("./images/" + file name) is looked at; any other path counts as missing.

// Number of frames of the picture: 1 for a single picture. The count
// stops at limit.
int countImageFrames(const QString &path);
int countImageFrames(const QString &path, const QString &directory, int limit = INT_MAX);

// The frame paths in the relative form; the path alone for a single picture.
QStringList listImageFrames(const QString &path);
QStringList listImageFrames(const QString &path, const QString &directory);

// Whether a new file named fileName in folder (ending in "/") would change
// a frame sequence there: it would be a frame after the first of one whose
// first and previous frames are there, or the first frame of one whose
// next frame is there.
bool wouldChangeImageFrames(const QString &folder, const QString &fileName);

#endif // IMAGEFRAMES_H
