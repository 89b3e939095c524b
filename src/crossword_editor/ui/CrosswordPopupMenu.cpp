/*
 * Fills a menu with crossword items, paints each in two colours and hands back the code of the
 * chosen one. FillCrosswordPopup joins the fixed text, already carrying its hot key mark, and the
 * word with a tab. The item style splits the text at that tab again, once to measure and once to
 * draw, so the two methods must treat it alike. The item code travels in the action's data, where
 * both reading functions pick it up.
 */
#include "crossword_editor/ui/CrosswordPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "crossword_editor/CrosswordPopups.h"
#include "platform/Codepage.h"

namespace {

// The text before the tab is the item's fixed part with its hot key marked, after it its word (not a
// shortcut).
void SplitItemText(const QString& text, QString& fixed, QString& word) {
  const int tab = text.indexOf('\t');
  fixed = tab < 0 ? text : text.left(tab);
  word = tab < 0 ? QString() : text.mid(tab + 1);
}

// The fixed part as it shows, without its hot key mark.
QString ShownText(const QString& fixed) {
  QString t;
  for (int i = 0; i < fixed.size(); ++i) {
    // An ampersand gives way to the character after it: "&Cut" becomes "Cut" and "A&&B" becomes
    // "A&B". One at the very end has nothing to mark and stays.
    if (fixed[i] == '&' && i + 1 < fixed.size()) ++i;
    t += fixed[i];
  }
  return t;
}

// Each item gets the first letter of its text that no item before it took as its hot key.
QString WithHotKey(const QString& text, QString& used) {
  QString escaped = text;
  // Ampersands of the text itself are doubled before the mark goes in, or Qt would take them for
  // hot key marks.
  escaped.replace("&", "&&");
  for (int i = 0; i < escaped.size(); ++i) {
    const QChar ch = escaped[i].toLower();
    // The comparison is in lower case: with "c" already used, "Copy" becomes "C&opy" and "o" joins
    // the used letters. If no letter is free, the text comes back without a hot key.
    if (!ch.isLetterOrNumber() || used.contains(ch)) continue;
    if (i > 0 && escaped[i - 1] == '&') continue;
    used += ch;
    return escaped.left(i) + '&' + escaped.mid(i);
  }
  return escaped;
}

class TPopupItemStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator) {
      QProxyStyle::drawControl(element, option, p, widget);
      return;
    }
    const bool selected = item->state & State_Selected;
    p->save();
    p->fillRect(item->rect, selected ? item->palette.highlight() : item->palette.window());
    QString fixed, word;
    SplitItemText(item->text, fixed, word);
    const QFontMetrics fm(item->font);
    const QRect r = item->rect.adjusted(6, 1, 0, 0);
    p->setFont(item->font);
    p->setPen(selected ? Qt::white : Qt::black);
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, fixed);
    if (!word.isEmpty()) {
      p->setPen(selected ? Qt::yellow : Qt::blue);
      // The word starts where the fixed part ends as shown, so the hidden mark must not count in
      // the width. Without TextShowMnemonic an ampersand in the word is drawn as it is.
      p->drawText(r.adjusted(fm.horizontalAdvance(ShownText(fixed)), 0, 0, 0),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, word);
    }
    p->restore();
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator)
      return QProxyStyle::sizeFromContents(type, option, size, widget);
    QString fixed, word;
    SplitItemText(item->text, fixed, word);
    const QFontMetrics fm(item->font);
    // The 20 extra pixels of width make room for the 6 pixel indent of drawControl.
    return {fm.horizontalAdvance(ShownText(fixed) + word) + 8 + 12, fm.height() + 5};
  }
};

}  // namespace

void FillCrosswordPopup(QMenu& menu, const TCrossword& crossword, const std::vector<std::string>& items) {
  menu.clear();
  // The property keeps a refilled menu from getting a second style. QWidget::setStyle takes no
  // ownership, so the menu is made the style's parent.
  if (!menu.property("crosswordStyle").toBool()) {
    auto* style = new TPopupItemStyle;
    style->setParent(&menu);
    menu.setStyle(style);
    menu.setProperty("crosswordStyle", true);
  }
  // One set of letters serves the whole menu, across separators too.
  QString used;
  for (const std::string& code : items) {
    if (code == "-") {
      menu.addSeparator();
      continue;
    }
    const TPopupItemText t = PopupItemText(crossword, code);
    QString text = WithHotKey(FromCp1251(t.fixed), used);
    if (!t.word.empty()) text += '\t' + FromCp1251(t.word);
    QAction* a = menu.addAction(text);
    a->setData(QByteArray(code.data(), static_cast<qsizetype>(code.size())));
  }
}

std::string CrosswordPopupCode(const QMenu& menu, int actionIndex) {
  const QList<QAction*> actions = menu.actions();
  // Separators count in the index, as they are actions too; having no data, they answer an empty
  // code just like an index out of range.
  if (actionIndex < 0 || actionIndex >= actions.size()) return {};
  const QByteArray b = actions[actionIndex]->data().toByteArray();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string ExecCrosswordPopup(QMenu& menu, QPoint at) {
  QAction* chosen = menu.exec(at);
  if (!chosen) return {};
  const QByteArray b = chosen->data().toByteArray();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}
