#pragma once
// The canvas player's free functions.
class TShablon;
class TMetafile;

// Draws the template into a metafile fitted into width x height keeping its proportions (enlarged or
// reduced). An empty drawing or box leaves `out` empty.
void MakeScaledMetafile(TShablon& shablon, TMetafile& out, int width, int height);
