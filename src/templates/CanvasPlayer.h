#pragma once
// The canvas player's free functions.
class TShablon;
class TMetafile;

// Draws the template into a metafile fitted into width x height keeping its proportions (enlarged or
// reduced). An empty drawing or box leaves `out` empty.
void MakeScaledMetafile(TShablon& shablon, TMetafile& out, int width, int height);
// The picture fitted into width x height keeping its proportions (enlarged or reduced); an empty
// picture or box leaves `out` empty.
void FitMetafile(const TMetafile& source, TMetafile& out, int width, int height);
