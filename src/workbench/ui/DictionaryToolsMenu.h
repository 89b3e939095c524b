#pragma once
// The packing, merging, import and clean-up tools of the "С&ловари" menu, each opening its dialog.
class TfmDictionaryMain;

void AddDictionaryTools(TfmDictionaryMain& window);
