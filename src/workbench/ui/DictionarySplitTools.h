#pragma once
// The splitting tools of the dictionaries window's "С&ловари" menu: "Р&азбивка словаря" (Ctrl+R)
// and "Разбивка для &сканворда" (Ctrl+D).
class TfmDictionaryMain;

void AddSplitTools(TfmDictionaryMain& window);
