#include "crossword_editor/CrosswordCommands.h"

const std::vector<TCommandInfo>& CrosswordCommandTable() {
  static const std::vector<TCommandInfo> t = {
      {ccNew, "miNew", "Н&овый кроссворд", "Ctrl+N"},
      {ccOpen, "miOpen", "О&ткрыть", "Ctrl+O"},
      {ccOpenLast, "miOpenLast", "П&оследние", ""},
      {ccCloseCrossword, "miCloseCrossword", "За&крыть кроссворд", ""},
      {ccSave, "miSave", "Со&хранить", "Ctrl+S"},
      {ccSaveAs, "miSaveAs", "Сохранить к&ак", ""},
      // The first letter is a Latin "C", as the caption has always been stored.
      {ccSaveWithPicture, "miSaveWithPicture", "Cохранить с &графикой", ""},
      {ccSaveShablon, "miSaveShablon", "Сох&ранить шаблон", ""},
      {ccExport, "miExport", "Эк&спортировать", "Ctrl+E"},
      {ccInfo, "miInfo", "И&нформация", "Ctrl+I"},
      {ccAutoCrossCreate, "miAutoCrossCreate", "с&ерия кроссвордов", ""},
      {ccMultiExport, "miMultiExport", "экспорт серии", ""},
      {ccExit, "miExit", "В&ыход", ""},
      {ccOtkat, "miOtkat", "О&тменить", "Ctrl+Z"},
      {ccClearSelection, "miClearSelection", "У&брать выделение", "Ctrl+A"},
      {ccCopy, "miCopy", "К&опировать", "Ctrl+C"},
      {ccCut, "miCut", "В&ырезать", "Ctrl+X"},
      {ccPaste, "miPaste", "В&ставить", "Ctrl+V"},
      {ccFindWord, "miFindWord", "Н&айти слово", "Ctrl+D"},
      {ccClearCrossword, "miClearCrossword", "&кроссворд", ""},
      {ccClearOpr, "miClearOpr", "&все определения", ""},
      {ccClearZone, "miClearZone", "&зону", "Ctrl+Q"},
      {ccClearNotFixedWord, "miClearNotFixedWord", "&незафикс. слова", ""},
      {ccFixedWordInZone, "miFixedWordInZone", "За&фиксировать слова", ""},
      {ccNotFixedWordInZone, "miNotFixedWordInZone", "Расфи&ксировать слова", ""},
      {ccAutoFill, "miAutoFill", "А&втозаполнение ", "Ctrl+F"},
      {ccFindWay, "miFindWay", "Подбор пути", ""},
      {ccRedraw, "miRedraw", "Перерисовка ", ""},
      {ccTimeNone, "miTimeNone", "н&е перерисовывать", ""},
      {ccTime1, "miTime1", "через &1 секунду", ""},
      {ccTime5, "miTime5", "через &5 секунд", ""},
      {ccTime10, "miTime10", "через 1&0 секунд", ""},
      {ccTime30, "miTime30", "через 30 секунд", ""},
      {ccAutoFillParameters, "miAutoFillParameters", "Параметры автозаполнения", ""},
      {ccAutoSetOpr, "miAutoSetOpr", "Ав&топодбор определений", ""},
      {ccFastAutoSetOpr, "miFastAutoSetOpr", "б&ыстрый", "Ctrl+U"},
      {ccAutoSetOprParameters, "miAutoSetOprParameters", "с параметрами ...", ""},
      {ccAutoSetOprTrio, "miAutoSetOprTrio", "головоломка \"Трио\"", ""},
      {ccSetOpr, "miSetOpr", "О&пределения ...", "Ctrl+G"},
      {ccAutoSetWordNumber, "miAutoSetWordNumber", "Пронумеровать слова", ""},
      {ccSkanParameters, "miSkanParameters", "П&араметры", "F5"},
      {ccKeyWordSet, "miKeyWordSet", "Ключевое слово", "Ctrl+K"},
      {ccShablonChange, "miShablonChange", "См&енить шаблон", ""},
      {ccShablonParameters, "miShablonParameters", "Па&раметры шаблона", ""},
      {ccDictionaryChange, "miDictionaryChange", "С&менить словарь", "Ctrl+T"},
      {ccRepeats, "miRepeats", "П&овторы", ""},
      {ccAddWordRepeats, "miAddWordRepeats", "Д&обавить в файл повторов", "F2"},
      {ccAddSinonim, "miAddSinonim", "Добавить синонимы в повторы", "Ctrl+F2"},
      {ccDeleteWordRepeats, "miDeleteWordRepeats", "У&брать повторы", "F3"},
      {ccFullRepeatsDelete, "miFullRepeatsDelete", "Отметить использованные", "Ctrl+F3"},
      {ccWordsRepeats1, "miWordsRepeats1", "О&граничить слова", "F4"},
      {ccRepeatsFree, "miRepeatsFree", "О&свободить слова", ""},
      {ccDynaDictionary, "miDynaDictionary", "И&сключение слов-аналогов", "Ctrl+R"},
      {ccCheckOnRepeats, "miCheckOnRepeats", "Проверить на повторы", ""},
      {ccFindWordInCrosswords, "miFindWordInCrosswords", "Поиск слова в кроссвордах", ""},
      {cc100, "mi100", "&100%", "F6"},
      {ccScalePlus, "miScalePlus", "У&величить", "F7"},
      {ccScaleMinus, "miScaleMinus", "У&меньшить", "F8"},
      {ccStayOnTop, "miStayOnTop", "В&сегда сверху", ""},
      {ccShowButtons, "miShowButtons", "С&крыть кнопки", "Ctrl+H"},
      {ccPaintWordSelect, "miPaintWordSelect", "По&дсветка слов", ""},
      {ccFixedWord, "miFixedWord", "Ф&иксировать слова", ""},
      {ccCheckSetWord, "miCheckSetWord", "Проверка ввода", ""},
      {ccShowAddishenElement, "miShowAddishenElement", "Вы&вод второст. элементов", ""},
      {ccVariantsCount, "miVariantsCount", "&Подсчет числа вариантов", "F11"},
      {ccAutoSave, "miAutoSave", "А&втосохранение кроссворда", ""},
      {ccAutoSaveInterval, "miAutoSaveInterval", "И&нтервал автосохранения", ""},
      {ccAutoSave1, "miAutoSave1", "&1 минута", ""},
      {ccAutoSave5, "miAutoSave5", "&5 минут", ""},
      {ccAutoSave10, "miAutoSave10", "1&0 минут", ""},
      {ccAutoSave30, "miAutoSave30", "&30 минут", ""},
      {ccSaveParameters, "miSaveParameters", "С&охранить параметры", "F10"},
  };
  return t;
}

int CrosswordCommandMenu(int cmd) {
  if (cmd <= ccExit) return 0;
  if (cmd <= ccNotFixedWordInZone) return 1;
  if (cmd <= ccFindWordInCrosswords) return 2;
  if (cmd <= ccScaleMinus) return 3;
  return 4;
}

namespace {

// How a command is gated: what it needs and whether a running fill turns it off.
enum Need : unsigned {
  kNone = 0,
  kWindow = 1,        // an open editing window
  kIdle = 2,          // no auto-fill running
  kZone = 4,          // a selected zone
  kWords = 8,         // the work dictionary holds a word
};

struct TGate {
  int cmd;
  unsigned need;
};

// Commands whose enabling is only a combination of the needs above.
constexpr TGate kGates[] = {
    {ccExit, kIdle}, {ccAutoCrossCreate, kIdle}, {ccMultiExport, kIdle},
    {ccCheckOnRepeats, kIdle}, {ccFindWordInCrosswords, kIdle},
    // Kept on while a fill runs: the same command stops it, and the redraw interval may change.
    {ccAutoFill, kWindow}, {ccRedraw, kWindow},
    {ccCloseCrossword, kWindow | kIdle}, {ccInfo, kWindow | kIdle}, {ccShablonParameters, kWindow | kIdle},
    {ccExport, kWindow | kIdle}, {ccSaveAs, kWindow | kIdle}, {ccSaveWithPicture, kWindow | kIdle},
    {ccSaveShablon, kWindow | kIdle}, {ccShablonChange, kWindow | kIdle},
    {ccDictionaryChange, kWindow | kIdle}, {ccAutoSetWordNumber, kWindow | kIdle},
    {ccSetOpr, kWindow | kIdle}, {ccAutoSetOpr, kWindow | kIdle}, {ccFastAutoSetOpr, kWindow | kIdle},
    {ccAutoSetOprParameters, kWindow | kIdle}, {ccAutoSetOprTrio, kWindow | kIdle},
    {ccRepeats, kWindow | kIdle}, {ccAddWordRepeats, kWindow | kIdle}, {ccAddSinonim, kWindow | kIdle},
    {ccFullRepeatsDelete, kWindow | kIdle}, {ccRepeatsFree, kWindow | kIdle},
    {ccDeleteWordRepeats, kWindow | kIdle | kWords}, {ccWordsRepeats1, kWindow | kIdle | kWords},
    {ccDynaDictionary, kWindow | kIdle}, {ccClearCrossword, kWindow | kIdle}, {ccClearOpr, kWindow | kIdle},
    {ccAutoFillParameters, kWindow | kIdle}, {ccFindWord, kWindow | kIdle}, {ccAutoSave, kWindow | kIdle},
    {ccPaintWordSelect, kWindow}, {ccFixedWord, kWindow}, {ccShowAddishenElement, kWindow},
    {ccCheckSetWord, kWindow}, {cc100, kWindow},
    {ccCopy, kWindow | kIdle | kZone}, {ccCut, kWindow | kIdle | kZone}, {ccClearZone, kWindow | kIdle | kZone},
    {ccClearNotFixedWord, kWindow | kIdle | kZone}, {ccFixedWordInZone, kWindow | kIdle | kZone},
    {ccNotFixedWordInZone, kWindow | kIdle | kZone}, {ccClearSelection, kWindow | kIdle | kZone},
};

const TGate* FindGate(int cmd) {
  for (const TGate& g : kGates)
    if (g.cmd == cmd) return &g;
  return nullptr;
}

bool Meets(unsigned need, const TCrosswordCommandContext& c) {
  const bool open = c.editorCount > 0;
  if ((need & kWindow) && !open) return false;
  if ((need & kIdle) && c.autoFillRunning) return false;
  if ((need & kZone) && !(open && c.zoneSelected)) return false;
  if ((need & kWords) && !(open && c.dictionaryWordCount > 0)) return false;
  return true;
}

// Whether a check item shows the window's state; only with a window open.
bool CheckOf(int cmd, const TCrosswordCommandContext& c, bool& checked) {
  const bool open = c.editorCount > 0;
  switch (cmd) {
    case ccPaintWordSelect: checked = open && c.paintWord; return true;
    case ccFixedWord: checked = open && c.fixedWord; return true;
    case ccShowAddishenElement: checked = open && c.showSomeShablonElement; return true;
    case ccAutoSave: checked = open && c.autoSave; return true;
    case ccCheckSetWord: checked = open && c.checkSetWord; return true;
    case ccVariantsCount: checked = open && c.counting; return true;
    case ccStayOnTop: checked = c.stayOnTop; return true;
    case ccTimeNone: checked = c.redrawSeconds == 0; return true;
    case ccTime1: checked = c.redrawSeconds == 1; return true;
    case ccTime5: checked = c.redrawSeconds == 5; return true;
    case ccTime10: checked = c.redrawSeconds == 10; return true;
    case ccTime30: checked = c.redrawSeconds == 30; return true;
    case ccAutoSave1: checked = c.autoSaveMinutes == 1; return true;
    case ccAutoSave5: checked = c.autoSaveMinutes == 5; return true;
    case ccAutoSave10: checked = c.autoSaveMinutes == 10; return true;
    case ccAutoSave30: checked = c.autoSaveMinutes == 30; return true;
    default: return false;
  }
}

}  // namespace

TCommandState CrosswordCommandState(int cmd, const TCrosswordCommandContext& c) {
  TCommandState s;
  const bool open = c.editorCount > 0;
  const bool idle = !c.autoFillRunning;
  if (const TGate* g = FindGate(cmd)) {
    s.enabled = Meets(g->need, c);
  } else {
    switch (cmd) {
      case ccNew: case ccOpen: case ccOpenLast:
        s.enabled = c.editorCount < 5 && idle;
        break;
      case ccSave: s.enabled = open && idle && c.modified; break;
      case ccSkanParameters: s.enabled = open && c.hasOprCells; break;
      case ccVariantsCount: s.enabled = open && !c.freeForm; break;
      case ccScalePlus: s.enabled = open && c.scale < 400; break;
      case ccScaleMinus: s.enabled = open && c.scale > 25; break;
      case ccPaste: s.enabled = open && idle && c.clipboardHasCrossword; break;
      case ccOtkat: s.enabled = open && idle && c.canUndo; break;
      case ccKeyWordSet:
        s.enabled = open && idle && c.keyWordAllowed &&
                    (c.dictionaryType == 0 || c.dictionaryType == 1 || c.dictionaryType == 4);
        s.caption = open && (c.kind == 12 || (c.kind == 15 && c.proverbFormat)) ? "Пословица..."
                                                                                 : "Ключевое слово...";
        break;
      case ccFindWay: s.visible = s.enabled = open && idle && c.knightTemplate; break;
      case ccShowButtons: s.caption = c.buttonsShown ? "С&крыть кнопки" : "П&оказать кнопки"; break;
      default: break;  // always usable: the window's own commands and the radio items
    }
  }
  // While a fill runs the same command stops it.
  if (cmd == ccAutoFill) s.caption = c.autoFillRunning ? "О&становить автозаполнение" : "А&втозаполнение";
  CheckOf(cmd, c, s.checked);
  return s;
}

int RedrawSecondsBucket(int seconds) {
  if (seconds <= 0) return 0;
  if (seconds <= 3) return 1;
  if (seconds <= 7) return 5;
  if (seconds <= 22) return 10;
  return 30;
}

int AutoSaveMinutesBucket(int minutes) {
  if (minutes <= 3) return 1;
  if (minutes <= 7) return 5;
  if (minutes <= 22) return 10;
  return 30;
}
