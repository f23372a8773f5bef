// The standard controls on Qt widgets. Values set from code fire the control's Click
// or Change at once (only when the value changes); the Qt signals that also come from
// code are blocked while code sets a value, so that nothing fires twice.

#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/event_tap.h"
#include "platform/form.h"
#include "platform/form_impl.h"
#include "platform/qt_bridge.h"

namespace platform {

namespace {

// Runs a handler inside the error boundary; the handler is copied first so that it
// may replace itself while it runs.
void fire(const std::string& where, std::function<void()> fn) {
  // An unset handler is skipped. fn is a by-value copy, so the guarded call keeps running that
  // copy even if the member it came from is reassigned or cleared during the call.
  if (!fn) return;
  guarded(where.c_str(), fn);
}

// Text with CR LF or CR line breaks as Qt's LF.
QString toQLines(const std::string& s) {
  // CR LF pairs must become LF before lone CRs are replaced; in the other order each pair would
  // become two breaks. Example: "a\r\nb\rc" gives "a\nb\nc".
  QString q = toQ(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

// Qt text (LF or paragraph separators) with CR LF line breaks.
std::string fromQLines(QString q) {
  // Paragraph and line separators, which a text cursor's selectedText uses for breaks, become LF
  // first so that the last pass turns every break into CR LF alike. Example: "a" U+2029 "b" gives
  // "a\r\nb".
  q.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  q.replace(QChar::LineSeparator, QLatin1Char('\n'));
  q.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return fromQ(q);
}

// Position in the CR LF text of Qt position q in the LF text s.
int crlfPos(const QString& s, int q) {
  // Each LF before q adds one, since it stands for two characters in CR LF form. Example: s =
  // "ab\ncd", q = 4 (before "d") gives 5. q is clamped first, so a position past the end counts
  // every break.
  q = std::clamp(q, 0, static_cast<int>(s.size()));
  int n = q;
  for (int i = 0; i < q; ++i)
    if (s.at(i) == QLatin1Char('\n')) ++n;
  return n;
}

// Qt position in the LF text s of position v in its CR LF form (a position inside a
// CR LF pair goes after the pair; beyond the end gives the end).
int qtPos(const QString& s, int v) {
  // vb is the CR LF position reached before character i, and the first i whose vb reaches v is
  // returned. Example: s = "ab\ncd", v = 3 (between CR and LF): at i = 2 vb is 2, the LF makes it
  // 4, so i = 3 is returned, after the pair; v = 5 gives 4.
  if (v <= 0) return 0;
  int vb = 0;
  for (int i = 0; i < s.size(); ++i) {
    if (vb >= v) return i;
    vb += s.at(i) == QLatin1Char('\n') ? 2 : 1;
  }
  return static_cast<int>(s.size());
}

// Alignment codes shared by Label and TextBox: 1 right, 2 centred, any other value left.
Qt::Alignment horizontal(int a) {
  switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// The message names the control and the member. Example: a ListBox named L gives "L.RemoveItem(5):
// indice hors limites"; guarded catches it, so only the running handler stops.
void throwIndex(const std::string& name, const char* what, int i) {
  throw IndexError(name + "." + what + "(" + std::to_string(i) + "): indice hors limites");
}

}  // namespace

// --- EventTap -----------------------------------------------------------------------

EventTap::EventTap(QWidget* control, std::string name)
    : QObject(control),
      control_(control),
      name_(std::move(name)),
      focus_([this] { if (gotFocus) fire(name_ + "_GotFocus", *gotFocus); },
             [this] { if (lostFocus) fire(name_ + "_LostFocus", *lostFocus); }) {
  // The tap is a QObject child of the control widget, so Qt deletes it with the widget if nothing
  // deleted it first. Mouse tracking makes MouseMove arrive with no button held.
  if (control) {
    control->installEventFilter(this);
    control->setMouseTracking(true);
  }
}

// Inner widgets such as a viewport or a combo's edit line report to this same tap; eventFilter
// maps their mouse positions into the control's coordinates.
void EventTap::watch(QWidget* w) {
  if (!w) return;
  w->installEventFilter(this);
  w->setMouseTracking(true);
}

// Points the tap at a new widget, making the tap that widget's QObject child and filtering its
// events.
void EventTap::setControl(QWidget* control) {
  control_ = control;
  setParent(control);
  watch(control);
}

// Every event goes on to the widget (false) except a context menu swallowed below and a key a
// handler cancels in key(). With no control set, or for non-widget objects, the tap stays out.
bool EventTap::eventFilter(QObject* o, QEvent* e) {
  if (!o->isWidgetType() || !control_) return false;
  auto* w = static_cast<QWidget*>(o);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      // A press ended by a box that opened: the control stops, the program hears nothing.
      if (endingMousePress()) {
        pressedInside_ = false;
        return false;
      }
      // An event a child let through to us is not ours.
      if (w->childAt(me->position().toPoint())) return false;
      // Positions from a watched inner widget are mapped into the control's own coordinates, then
      // turned into twips, so every handler gets x and y relative to the control's top-left.
      const QPointF p = w == control_ ? me->position() : w->mapTo(control_.data(), me->position());
      const int shift = shiftMaskFromQt(me->modifiers());
      const double x = pixelsToTwips(p.x()), y = pixelsToTwips(p.y());
      // The handler is copied before it is called so that it may replace itself; x, y and shift
      // are the values computed just above, captured by reference.
      auto mouse = [&](MouseHandler* h, const char* ev, int button) {
        if (!h || !*h) return;
        MouseHandler fn = *h;
        guarded((name_ + ev).c_str(), [&] { fn(button, shift, x, y); });
      };
      if (e->type() == QEvent::MouseButtonPress) {
        // Only a left press arms a Click; a right or middle press still reports MouseDown but
        // cannot end in a Click.
        pressedInside_ = me->button() == Qt::LeftButton;
        mouse(mouseDown, "_MouseDown", buttonsFromQt(me->button()));
      } else if (e->type() == QEvent::MouseButtonRelease) {
        mouse(mouseUp, "_MouseUp", buttonsFromQt(me->button()));
        // A Click needs a left release inside the control's rectangle after a left press on it.
        // Dragging out and releasing outside gives MouseUp only, and MouseUp always comes before
        // Click.
        const bool inside = control_ && control_->rect().contains(p.toPoint());
        if (pressedInside_ && inside && me->button() == Qt::LeftButton && click) fire(name_ + "_Click", *click);
        pressedInside_ = false;
      } else if (e->type() == QEvent::MouseMove) {
        // Move reports the buttons held at that moment (buttons()), not one button that changed.
        mouse(mouseMove, "_MouseMove", buttonsFromQt(me->buttons()));
      } else {
        // The original's order: down, up, click, double click, up.
        pressedInside_ = false;
        // Only DblClick fires here. The release that Qt sends next goes through the release
        // branch, but pressedInside_ was cleared, so it gives MouseUp with no second Click.
        if (dblClick) fire(name_ + "_DblClick", *dblClick);
      }
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Key events at any other watched widget pass on untouched. For the control itself, key()'s
      // result decides whether the widget still sees the key.
      if (w != control_) return false;
      return key(w, static_cast<QKeyEvent*>(e));
    case QEvent::ContextMenu:
      // A box whose mouse buttons the program handles (a right click that closes it, a
      // right click that acts) shows no menu of the platform's own.
      if ((mouseDown && *mouseDown) || (mouseUp && *mouseUp)) {
        // Accepting the event and returning true eats it, so the widget never opens its own menu.
        e->accept();
        return true;
      }
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // focus_ fires GotFocus and LostFocus through the lambdas given in the constructor; focus
      // events at inner widgets are ignored.
      if (w == control_) focus_.take(w, static_cast<QFocusEvent*>(e));
      return false;
    default: return false;
  }
}

bool EventTap::key(QWidget* w, QKeyEvent* e) {
  // replaying_ lets a key that key() reinjects below pass straight through without a second round
  // of handlers. Auto-repeated presses reach the widget without calling any handler.
  if (replaying_ || e->isAutoRepeat()) return false;
  const int shift = shiftMaskFromQt(e->modifiers());
  const int code = keyCodeFromQt(e->key(), static_cast<int>(e->nativeVirtualKey()));
  if (e->type() == QEvent::KeyRelease) {
    // A key with no code (0) is not reported. A KeyUp handler that sets the code to 0 cancels the
    // key: true is returned, and the widget never sees the release.
    if (!keyUp || !*keyUp || code == 0) return false;
    KeyHandler fn = *keyUp;
    int k = code;
    guarded((name_ + "_KeyUp").c_str(), [&] { fn(k, shift); });
    return k == 0;
  }
  // KeyDown runs first; setting the code to 0 eats the key before KeyPress is considered.
  if (keyDown && *keyDown && code != 0) {
    KeyHandler fn = *keyDown;
    int k = code;
    guarded((name_ + "_KeyDown").c_str(), [&] { fn(k, shift); });
    if (k == 0) return true;
  }
  // KeyPress follows KeyDown for the same press, and only for keys that yield a character (ascii >
  // 0).
  const int ascii = keyAsciiOf(e);
  if (keyPress && *keyPress && ascii > 0) {
    KeyPressHandler fn = *keyPress;
    int a = ascii;
    guarded((name_ + "_KeyPress").c_str(), [&] { fn(a); });
    // A handler that leaves 0 or a negative value drops the character.
    if (a <= 0) return true;
    // A changed character replaces the typed one. The event is consumed and a new one carrying a
    // is reinjected, with replaying_ set so that this filter passes it straight to the widget.
    if (a != ascii) {
      replaying_ = true;
      reinjectKey(w, e, a);
      replaying_ = false;
      return true;
    }
  }
  return false;
}

namespace {
// The tap gets pointers to the control's own handler members, for each group the control type has
// at compile time. The tap reads them at each event, so handlers assigned later, including by
// ControlArray::bindEvents, are seen. The pointers are valid only while the control lives, which
// is why every destructor deletes the tap first.
template <class C>
void tapAll(EventTap* t, C& c) {
  if constexpr (requires { c.onMouseDown; }) {
    t->mouseDown = &c.onMouseDown;
    t->mouseUp = &c.onMouseUp;
    t->mouseMove = &c.onMouseMove;
  }
  if constexpr (requires { c.onKeyDown; }) {
    t->keyDown = &c.onKeyDown;
    t->keyUp = &c.onKeyUp;
    t->keyPress = &c.onKeyPress;
  }
  if constexpr (requires { c.onGotFocus; }) {
    t->gotFocus = &c.onGotFocus;
    t->lostFocus = &c.onLostFocus;
  }
}
}  // namespace

// --- CommandButton ------------------------------------------------------------------

CommandButton::CommandButton(Container& parent, const std::string& name, int index)
    : Control(parent, name, index) {
  auto* b = new QPushButton(parent.clientWidget());
  // With autoDefault off, the button does not become the default button when it takes the focus.
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::StrongFocus);
  attach(b);
  tap_ = new EventTap(b, name);
  tapAll(tap_, *this);
  // Click comes from Qt's clicked signal (mouse or keyboard), not from the tap's mouse handling,
  // which has no click pointer here. The connection's context is the tap, so deleting the tap
  // disconnects it.
  QObject::connect(b, &QPushButton::clicked, tap_, [this] { click(); });
}

std::string CommandButton::caption() const { return caption_; }

void CommandButton::setCaption(const std::string& text) {
  caption_ = text;
  // caption() returns the text as given; only the displayed text goes through captionToQ.
  static_cast<QPushButton*>(widget())->setText(captionToQ(text));
}

// Runs Click through the same error boundary as a user's click, so code can press the button.
void CommandButton::click() { fire(name() + "_Click", onClick); }

// The handlers stop before the members they use go (the widget goes later).
CommandButton::~CommandButton() { delete tap_; }

// --- Label --------------------------------------------------------------------------

Label::Label(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* l = new QLabel(parent.clientWidget());
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  attach(l);
  tap_ = new EventTap(l, name);
  tapAll(tap_, *this);
  // A QLabel has no click signal, so Click and DblClick come from the tap's mouse handling.
  tap_->click = &onClick;
  tap_->dblClick = &onDblClick;
  // Run once here so that the default BackStyle and colours apply before anything is set.
  restyle();
}

std::string Label::caption() const { return caption_; }

void Label::setCaption(const std::string& text) {
  caption_ = text;
  // A list such as "12;15;40;..." may wrap after each ";" as after a blank.
  QString shown = toQLines(text);
  // A zero-width space after each ';' gives a wrap point and shows nothing. caption() still
  // returns the unmodified text from caption_.
  shown.replace(QLatin1Char(';'), QStringLiteral(";\u200B"));
  static_cast<QLabel*>(widget())->setText(shown);
  // Fit after the text changes so that an AutoSize label grows or shrinks with it.
  fit();
}

void Label::setAlignment(int a) {
  // Any code other than 1 or 2 is stored as 0 (left); the text always stays at the top.
  alignment_ = (a == 1 || a == 2) ? a : 0;
  static_cast<QLabel*>(widget())->setAlignment(horizontal(alignment_) | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fit();
}

// Lays the text out in a huge rectangle without a word-wrap flag, so only its own line breaks
// start new lines, then adds the frame on both sides. Width is at least 1 and height at least one
// line, so an empty label keeps one line's height. A label that is not AutoSize keeps the size set
// in code.
void Label::fit() {
  if (!autoSize_) return;
  auto* l = static_cast<QLabel*>(widget());
  const QFontMetrics fm(l->font());
  const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, l->text());
  const int frame = 2 * l->frameWidth();
  l->resize(std::max(r.width() + frame + 1, 1), std::max(r.height() + frame, fm.height()));
}

void Label::setBackStyle(int s) {
  // 0 is transparent, any other value opaque.
  backStyle_ = s == 0 ? 0 : 1;
  restyle();
}

void Label::setBorderStyle(int s) {
  // 1 draws a box, any other value none; fit runs again because the frame changes the size needed.
  borderStyle_ = s == 1 ? 1 : 0;
  static_cast<QLabel*>(widget())->setFrameShape(borderStyle_ ? QFrame::Box : QFrame::NoFrame);
  fit();
}

void Label::setBackColor(Colour c) {
  // The base records the colour first; restyle reads it back through backColor().
  Control::setBackColor(c);
  restyle();
}

void Label::setForeColor(Colour c) {
  Control::setForeColor(c);
  restyle();
}

// Qt fills the background itself only for an opaque label whose colour has the top bit set and is
// not kButtonFace; then the palette carries that colour. All other cases are left to the style
// that applyColourStyle builds, which receives the opaque flag too.
void Label::restyle() {
  QWidget* w = widget();
  const bool opaque = backStyle_ == 1;
  // An opaque label paints its colour, system colours included; a transparent one
  // shows what lies under it.
  w->setAutoFillBackground(opaque && (backColor() & 0x80000000u) && backColor() != kButtonFace);
  if (w->autoFillBackground()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(backColor()));
    w->setPalette(pal);
  }
  applyColourStyle(w, backColor(), opaque, foreColor());
}

// The handlers stop before the members they use go (the widget goes later).
Label::~Label() { delete tap_; }

// --- TextBox ------------------------------------------------------------------------

TextBox::TextBox(Container& parent, const std::string& name, int index, bool multiLine)
    : Control(parent, name, index), multiLine_(multiLine) {
  // The editor is a QLineEdit or a QPlainTextEdit. The methods below tell them apart with
  // qobject_cast, so either may be current.
  attach(makeEditor(multiLine));
}

// Builds the widget and a fresh tap for it. The single-line box listens to textEdited, which Qt
// emits only for user edits. The multi-line box listens to textChanged, which also fires for code
// edits, hence the signal blocking wherever code writes text. The multi-line box also taps its
// viewport, where the mouse events land.
QWidget* TextBox::makeEditor(bool multi) {
  QWidget* host = parent().clientWidget();
  QWidget* ed = nullptr;
  if (multi) {
    auto* p = new QPlainTextEdit(host);
    // Tab moves the focus instead of typing a tab character.
    p->setTabChangesFocus(true);
    ed = p;
    tap_ = new EventTap(p, name());
    tap_->watch(p->viewport());
    QObject::connect(p, &QPlainTextEdit::textChanged, tap_, [this] { userEdited(); });
  } else {
    auto* l = new QLineEdit(host);
    ed = l;
    tap_ = new EventTap(l, name());
    QObject::connect(l, &QLineEdit::textEdited, tap_, [this] { userEdited(); });
  }
  tapAll(tap_, *this);
  // Click and DblClick come from the tap's mouse handling.
  tap_->click = &onClick;
  tap_->dblClick = &onDblClick;
  return ed;
}

// Reapplies locked_, alignment_ and scrollBars_ to whichever editor is current, so it must run
// after the editor is replaced. ScrollBars codes are 0 none, 1 horizontal, 2 vertical, 3 both; a
// horizontal bar turns line wrapping off so that long lines can scroll.
void TextBox::applyOptions() {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) {
    l->setReadOnly(locked_);
    l->setAlignment(horizontal(alignment_) | Qt::AlignVCenter);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setReadOnly(locked_);
    QTextOption opt = p->document()->defaultTextOption();
    opt.setAlignment(horizontal(alignment_));
    p->document()->setDefaultTextOption(opt);
    const bool hBar = scrollBars_ == 1 || scrollBars_ == 3;
    const bool vBar = scrollBars_ == 2 || scrollBars_ == 3;
    p->setLineWrapMode(hBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    p->setHorizontalScrollBarPolicy(hBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    p->setVerticalScrollBarPolicy(vBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }
}

// The text is read from the old editor before its tap goes, then written to the new one with
// signals blocked. last_ is reset at the end, so the swap fires no Change.
void TextBox::setMultiLine(bool on) {
  if (on == multiLine_) return;
  const std::string t = text();
  multiLine_ = on;
  delete tap_;   // the old editor's handlers stop here
  tap_ = nullptr;
  QWidget* ed = makeEditor(on);
  attach(ed);
  {
    QSignalBlocker b(ed);
    if (auto* l = qobject_cast<QLineEdit*>(ed))
      l->setText(toQ(t));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(ed))
      p->setPlainText(toQLines(t));
  }
  applyOptions();
  last_ = text();
}

// Multi-line text comes back with CR LF breaks; single-line text comes back as is.
std::string TextBox::text() const {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return fromQ(l->text());
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return fromQLines(p->toPlainText());
  return std::string();
}

// Signals are blocked so that Qt's textChanged does not reach userEdited. textMaybeChanged then
// fires one Change, and only when the text differs from last_.
void TextBox::setText(const std::string& t) {
  QWidget* w = widget();
  {
    QSignalBlocker b(w);
    if (auto* l = qobject_cast<QLineEdit*>(w))
      l->setText(toQ(t));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
      p->setPlainText(toQLines(t));
  }
  textMaybeChanged();
}

void TextBox::userEdited() {
  // MaxLength refuses what the user adds beyond it; text set by code is not limited.
  QWidget* w = widget();
  // prev is the text before this edit in Qt's LF form, so its size compares directly with the
  // editor's text.
  const QString prev = toQLines(last_);
  if (auto* l = qobject_cast<QLineEdit*>(w)) {
    const QString now = l->text();
    // An edit is undone whole only when it lengthens the text beyond the limit; deletions and
    // non-growing replacements are kept even while the text is over. The caret moves back by the
    // amount inserted. Example: with limit 5, "abcde" and the caret at 2, pasting "xy" gives
    // "abxycde" with the caret at 4, which reverts to "abcde" with the caret at 2.
    if (maxLength_ > 0 && now.size() > maxLength_ && now.size() > prev.size()) {
      const int pos = l->cursorPosition() - static_cast<int>(now.size() - prev.size());
      QSignalBlocker b(l);
      l->setText(prev);
      l->setCursorPosition(std::max(pos, 0));
    }
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    const QString now = p->toPlainText();
    if (maxLength_ > 0 && now.size() > maxLength_ && now.size() > prev.size()) {
      const int pos = p->textCursor().position() - static_cast<int>(now.size() - prev.size());
      QSignalBlocker b(p);
      p->setPlainText(prev);
      QTextCursor c = p->textCursor();
      c.setPosition(std::clamp(pos, 0, static_cast<int>(prev.size())));
      p->setTextCursor(c);
    }
  }
  // Runs even after a rejected edit; the text then equals last_ and nothing fires.
  textMaybeChanged();
}

// last_ holds the text at the last Change or swap, so setting the same text twice fires only once.
void TextBox::textMaybeChanged() {
  std::string now = text();
  if (now == last_) return;
  last_ = std::move(now);
  fire(name() + "_Change", onChange);
}

// With no selection, the caret position is returned. In a multi-line box, positions count each
// line break as two, matching the CR LF text() returns.
int TextBox::selStart() const {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return crlfPos(p->toPlainText(), p->textCursor().selectionStart());
  return 0;
}

// The length is also in CR LF positions: a selection spanning one line break counts it as 2.
int TextBox::selLength() const {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->hasSelectedText() ? static_cast<int>(l->selectedText().size()) : 0;
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    const QString s = p->toPlainText();
    const QTextCursor c = p->textCursor();
    return crlfPos(s, c.selectionEnd()) - crlfPos(s, c.selectionStart());
  }
  return 0;
}

// A single-line position is clamped to the text. A multi-line position goes through qtPos, so one
// inside a CR LF pair lands after it.
void TextBox::setSelStart(int pos) {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) {
    l->setCursorPosition(std::clamp(pos, 0, static_cast<int>(l->text().size())));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor c = p->textCursor();
    c.setPosition(qtPos(p->toPlainText(), pos));
    p->setTextCursor(c);
  }
}

// Selects n characters from the current selStart, which stays the anchor; a negative n counts as
// 0. In a multi-line box, end is computed in 64 bits and capped at 2^30, so start + n cannot
// overflow int, and qtPos then stops at the text's end.
void TextBox::setSelLength(int n) {
  if (n < 0) n = 0;
  QWidget* w = widget();
  const int start = selStart();
  if (auto* l = qobject_cast<QLineEdit*>(w)) {
    const int len = static_cast<int>(l->text().size());
    const int s = std::clamp(start, 0, len);
    // Qt takes a start and a length; the length is cut to what remains after s.
    l->setSelection(s, std::min(n, len - s));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    const QString s = p->toPlainText();
    QTextCursor c = p->textCursor();
    const long long end = static_cast<long long>(start) + n;
    c.setPosition(qtPos(s, start));
    c.setPosition(qtPos(s, static_cast<int>(std::min<long long>(end, 1LL << 30))), QTextCursor::KeepAnchor);
    p->setTextCursor(c);
  }
}

std::string TextBox::selText() const {
  QWidget* w = widget();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return fromQ(l->selectedText());
  // The cursor's selectedText uses paragraph separators for breaks, which fromQLines turns into CR
  // LF.
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return fromQLines(p->textCursor().selectedText());
  return std::string();
}

// Replaces the selection, or inserts at the caret when there is none, with signals blocked; one
// Change follows if the text differs.
void TextBox::setSelText(const std::string& t) {
  QWidget* w = widget();
  {
    QSignalBlocker b(w);
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
      l->insert(toQ(t));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      QTextCursor c = p->textCursor();
      c.insertText(toQLines(t));
      // The moved cursor copy is set back on the editor, so the caret ends after the inserted
      // text.
      p->setTextCursor(c);
    }
  }
  textMaybeChanged();
}

void TextBox::setLocked(bool on) {
  locked_ = on;
  applyOptions();
}

// 0 or less means no limit. The limit only applies in userEdited, to typing and pasting.
void TextBox::setMaxLength(int n) {
  maxLength_ = n > 0 ? n : 0;
  applyOptions();
}

void TextBox::setAlignment(int a) {
  alignment_ = (a == 1 || a == 2) ? a : 0;
  applyOptions();
}

void TextBox::setScrollBars(int s) {
  // Codes outside 0..3 become 0.
  scrollBars_ = (s >= 0 && s <= 3) ? s : 0;
  applyOptions();
}


// The handlers stop before the members they use go (the widget goes later).
TextBox::~TextBox() { delete tap_; }

// --- CheckBox -----------------------------------------------------------------------

namespace {
// A user's click goes between ticked and unticked only (a greyed box becomes ticked).
// A click anywhere on the control ticks it, as on the original platform, not only on
// the box and its text.
class TwoStateCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A user's click on a selected option leaves it selected; exclusivity is ours.
class OptionRadio : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

// Qt emits clicked only for a user's click. byUser_ is true while Click runs and is restored
// afterwards, so nested calls each see their own value.
CheckBox::CheckBox(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* c = new TwoStateCheckBox(parent.clientWidget());
  attach(c);
  tap_ = new EventTap(c, name);
  tapAll(tap_, *this);
  QObject::connect(c, &QCheckBox::clicked, tap_, [this] {
    const bool before = byUser_;
    byUser_ = true;
    fire(this->name() + "_Click", onClick);
    byUser_ = before;
  });
}

std::string CheckBox::caption() const { return caption_; }

void CheckBox::setCaption(const std::string& text) {
  caption_ = text;
  static_cast<QCheckBox*>(widget())->setText(captionToQ(text));
}

int CheckBox::value() const {
  switch (static_cast<QCheckBox*>(widget())->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

// Values other than 1 and 2 become 0, and an unchanged value fires nothing. The state is set with
// signals blocked, then Click runs with byUser_ false for its duration.
void CheckBox::setValue(int v) {
  if (v != 1 && v != 2) v = 0;
  if (v == value()) return;
  auto* c = static_cast<QCheckBox*>(widget());
  {
    QSignalBlocker b(c);
    c->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  const bool before = byUser_;
  byUser_ = false;
  fire(name() + "_Click", onClick);
  byUser_ = before;
}

// The handlers stop before the members they use go (the widget goes later).
CheckBox::~CheckBox() { delete tap_; }

// --- OptionButton -------------------------------------------------------------------

namespace {
// Every live OptionButton across all forms. A function-local static is built on first use, so the
// order of static initialisation between files does not matter.
std::vector<OptionButton*>& optionButtons() {
  static std::vector<OptionButton*> v;
  return v;
}
}  // namespace

OptionButton::OptionButton(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* r = new OptionRadio(parent.clientWidget());
  // Qt's grouping is off; clearOthers decides what unticks, by parent container and group_.
  r->setAutoExclusive(false);
  attach(r);
  tap_ = new EventTap(r, name);
  tapAll(tap_, *this);
  tap_->dblClick = &onDblClick;
  // The destructor removes the button again, so clearOthers only ever sees live buttons.
  optionButtons().push_back(this);
  // Only a switch to on matters, and not while setting_ is true. It unticks the button's peers,
  // then fires Click. setValue blocks this signal and does the same itself.
  QObject::connect(r, &QRadioButton::toggled, tap_, [this](bool on) {
    if (!on || setting_) return;
    clearOthers();
    fire(this->name() + "_Click", onClick);
  });
}

OptionButton::~OptionButton() {
  delete tap_;
  auto& v = optionButtons();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::string OptionButton::caption() const { return caption_; }

void OptionButton::setCaption(const std::string& text) {
  caption_ = text;
  static_cast<QRadioButton*>(widget())->setText(captionToQ(text));
}

bool OptionButton::value() const { return static_cast<QRadioButton*>(widget())->isChecked(); }

// Setting false only unticks the button and fires nothing. Setting true unticks the rest of its
// group and fires Click.
void OptionButton::setValue(bool v) {
  auto* r = static_cast<QRadioButton*>(widget());
  if (v == value()) return;
  {
    QSignalBlocker b(r);
    r->setChecked(v);
  }
  if (!v) return;
  clearOthers();
  fire(name() + "_Click", onClick);
}

// Moving a ticked button into a group unticks any button already ticked there.
void OptionButton::setGroup(int g) {
  group_ = g;
  if (value()) clearOthers();
}

// Peers share the same parent container and the same group_. Each ticked peer is unticked with its
// signals blocked, so its own Click never fires. The loop covers every option button alive.
void OptionButton::clearOthers() {
  for (OptionButton* o : optionButtons()) {
    if (o == this || &o->parent() != &parent() || o->group_ != group_ || !o->value()) continue;
    auto* r = static_cast<QRadioButton*>(o->widget());
    QSignalBlocker b(r);
    r->setChecked(false);
  }
}

// --- Frame --------------------------------------------------------------------------

Frame::Frame(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* g = new QGroupBox(parent.clientWidget());
  // Opaque, so that a frame lying over a picture hides it.
  g->setAutoFillBackground(true);
  attach(g);
  tap_ = new EventTap(g, name);
  tapAll(tap_, *this);
  // A QGroupBox has no click signal, so Click and DblClick come from the tap.
  tap_->click = &onClick;
  tap_->dblClick = &onDblClick;
}

std::string Frame::caption() const { return caption_; }

void Frame::setCaption(const std::string& text) {
  caption_ = text;
  // With no border the title is hidden, but caption_ keeps it, so a later setBorderStyle(1) shows
  // it again.
  static_cast<QGroupBox*>(widget())->setTitle(borderStyle_ ? captionToQ(text) : QString());
  // Its name for assistive technology, shown or not; blank boxes inside take it too.
  widget()->setAccessibleName(toQ(text));
}

// 0 hides border and title, any other value shows both; setCaption runs again to show or hide the
// title.
void Frame::setBorderStyle(int s) {
  borderStyle_ = s == 0 ? 0 : 1;
  setCaption(caption_);
  restyle();
}

void Frame::setBackColor(Colour c) {
  Control::setBackColor(c);
  restyle();
}

void Frame::setForeColor(Colour c) {
  Control::setForeColor(c);
  restyle();
}

// A frame is always opaque: the palette fills it with the back colour. With no border, the extra
// style drops border, margin and padding.
void Frame::restyle() {
  QWidget* w = widget();
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, toQColor(backColor()));
  w->setPalette(pal);
  applyColourStyle(w, backColor(), true, foreColor(),
                   borderStyle_ ? QString() : QStringLiteral("border: none; margin: 0px; padding: 0px;"));
}

// The handlers stop before the members they use go (the widget goes later).
Frame::~Frame() { delete tap_; }

// --- ListBox ------------------------------------------------------------------------

namespace {
// Only for controls whose widget is a QListWidget: ListBox and FolderList.
QListWidget* listOf(const Control* c) { return static_cast<QListWidget*>(c->widget()); }

// Runs a function when the watched widget is shown.
class ShowWatch : public QObject {
 public:
  // A QObject child of the watched widget, so it goes with it. ListBox deletes it earlier, in its
  // own destructor.
  ShowWatch(QWidget* w, std::function<void()> onShow) : QObject(w), onShow_(std::move(onShow)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Never eats the event; onShow_ runs on every Show, not only the first.
    if (e->type() == QEvent::Show && onShow_) onShow_();
    return false;
  }

 private:
  std::function<void()> onShow_;
};

// RAII flag: changes made while it lives come from code.
struct CodeScope {
  // The old value is restored rather than cleared, so scopes nest: an inner scope ending leaves
  // the flag true for the outer one.
  explicit CodeScope(bool& f) : flag(f), old(f) { flag = true; }
  ~CodeScope() { flag = old; }
  bool& flag;
  bool old;
};
}  // namespace

ListBox::ListBox(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* l = new QListWidget(parent.clientWidget());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  // Uniform sizes let Qt skip measuring each row.
  l->setUniformItemSizes(true);
  attach(l);
  tap_ = new EventTap(l, name);
  // Mouse events in a list land on its viewport, so that is watched as well.
  tap_->watch(l->viewport());
  tapAll(tap_, *this);
  tap_->dblClick = &onDblClick;
  // Qt moves the current row before the selection follows it: Click waits for the
  // selection, so that listIndex() gives the entry chosen. A single-select list fires
  // only when an entry is selected (the user cannot leave it without one).
  QObject::connect(l, &QListWidget::itemSelectionChanged, tap_, [this] {
    // fromCode_ mutes this signal while code changes the list; setListIndex and setSelected fire
    // their one Click themselves.
    if (fromCode_ || (multiSelect_ == 0 && listIndex() < 0)) return;
    fire(this->name() + "_Click", onClick);
  });
}

// Fills the list from the deferred source the first time anything needs its content, then selects
// pendingIndex_ if it is in range. pending_ is moved out and cleared before the source runs, so
// the calls below do not fill again. The method is const so that getters can call it, and it
// changes the list through const_cast. setListIndex fires Click, so a getter can end up running
// Click.
void ListBox::fillPending() const {
  if (!pending_) return;
  const auto source = std::move(pending_);
  pending_ = nullptr;
  auto* self = const_cast<ListBox*>(this);
  self->setItems(source());
  if (pendingIndex_ >= 0 && pendingIndex_ < listCount()) self->setListIndex(pendingIndex_);
}

// The source is kept, and a ShowWatch is created once to fill the list when it is shown. Filling
// happens at once if a Click handler is set or the widget is already visible. A later call
// replaces a source not yet used.
void ListBox::setItemsLater(std::function<std::vector<std::string>()> source, int index) {
  pending_ = std::move(source);
  pendingIndex_ = index;
  if (!showWatch_) showWatch_ = new ShowWatch(widget(), [this] { fillPending(); });
  if (onClick || widget()->isVisible()) fillPending();
}

int ListBox::newIndex() const {
  fillPending();
  return newIndex_;
}

// listCount fills first, so a check on a deferred list counts its real entries.
void ListBox::checkIndex(int i, const char* what) const {
  if (i < 0 || i >= listCount()) throwIndex(name(), what, i);
}

// index -1 appends; otherwise 0..count is allowed, with count meaning the end. A sorted list
// ignores index and places the text after every entry comparing less than or equal, ignoring case.
// Example: with "a", "B", "c", adding "b" goes at 2. newIndex_ records the row used.
void ListBox::addItem(const std::string& text, int index) {
  fillPending();
  QListWidget* l = listOf(this);
  const int n = l->count();
  if (index != -1 && (index < 0 || index > n)) throwIndex(name(), "AddItem", index);
  const QString q = toQ(text);
  int at = index == -1 ? n : index;
  if (sorted_) {
    at = 0;
    while (at < n && QString::compare(l->item(at)->text(), q, Qt::CaseInsensitive) <= 0) ++at;
  }
  // Any selection signal the insertion raises fires no Click.
  CodeScope scope(fromCode_);
  l->insertItem(at, q);
  newIndex_ = at;
}

// Replaces every entry at once, with painting off during the swap. The stable, case-blind sort
// keeps the given order among equal texts. Any deferred source is dropped, so a later read cannot
// refill over these items. newIndex_ becomes the last row, or -1 for an empty list.
void ListBox::setItems(const std::vector<std::string>& texts) {
  pending_ = nullptr;
  QStringList q;
  q.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& t : texts) q.append(toQ(t));
  if (sorted_)
    std::stable_sort(q.begin(), q.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
  QListWidget* l = listOf(this);
  CodeScope scope(fromCode_);
  l->setUpdatesEnabled(false);
  l->clear();
  l->addItems(q);
  l->setUpdatesEnabled(true);
  newIndex_ = q.isEmpty() ? -1 : static_cast<int>(q.size()) - 1;
}

// takeItem hands the item back unowned, so it is deleted here.
void ListBox::removeItem(int i) {
  fillPending();
  checkIndex(i, "RemoveItem");
  CodeScope scope(fromCode_);
  delete listOf(this)->takeItem(i);
}

void ListBox::clear() {
  pending_ = nullptr;
  CodeScope scope(fromCode_);
  listOf(this)->clear();
  newIndex_ = -1;
}

// Out-of-range reads give an empty string; setList throws instead.
std::string ListBox::list(int i) const {
  fillPending();
  if (i < 0 || i >= listCount()) return std::string();
  return fromQ(listOf(this)->item(i)->text());
}

void ListBox::setList(int i, const std::string& text) {
  fillPending();
  checkIndex(i, "List");
  listOf(this)->item(i)->setText(toQ(text));
}

int ListBox::listCount() const {
  fillPending();
  return listOf(this)->count();
}

// The value is kept in the item's UserRole; an out-of-range index reads as 0.
long ListBox::itemData(int i) const {
  fillPending();
  if (i < 0 || i >= listCount()) return 0;
  return static_cast<long>(listOf(this)->item(i)->data(Qt::UserRole).toLongLong());
}

void ListBox::setItemData(int i, long v) {
  fillPending();
  checkIndex(i, "ItemData");
  listOf(this)->item(i)->setData(Qt::UserRole, static_cast<qlonglong>(v));
}

// A multi-select list reports its current row, selected or not. A single-select list reports its
// selected row, or -1 when none is selected.
int ListBox::listIndex() const {
  fillPending();
  QListWidget* l = listOf(this);
  if (multiSelect_ != 0) return l->currentRow();
  const QList<QListWidgetItem*> sel = l->selectedItems();
  return sel.isEmpty() ? -1 : l->row(sel.front());
}

// -1 clears the selection; any other index must be in range, and an index already current fires
// nothing. In a multi-select list only the current row moves (NoUpdate), and the selection stays
// as it was. Click fires once, after fromCode_ is restored.
void ListBox::setListIndex(int i) {
  fillPending();
  if (i != -1) checkIndex(i, "ListIndex");
  if (i == listIndex()) return;
  QListWidget* l = listOf(this);
  {
    CodeScope scope(fromCode_);
    if (multiSelect_ != 0) {
      l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
    } else if (i < 0) {
      l->clearSelection();
      l->setCurrentRow(-1);
    } else {
      l->setCurrentRow(i);
      l->item(i)->setSelected(true);
    }
  }
  fire(name() + "_Click", onClick);
}

// 0 single, 1 MultiSelection, 2 ExtendedSelection; other values become 0. The change runs under
// fromCode_, so any selection change it causes fires no Click.
void ListBox::setMultiSelect(int m) {
  fillPending();
  multiSelect_ = (m == 1 || m == 2) ? m : 0;
  CodeScope scope(fromCode_);
  listOf(this)->setSelectionMode(multiSelect_ == 1   ? QAbstractItemView::MultiSelection
                                 : multiSelect_ == 2 ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
}

// An out-of-range index reads as not selected.
bool ListBox::selected(int i) const {
  fillPending();
  if (i < 0 || i >= listCount()) return false;
  return listOf(this)->item(i)->isSelected();
}

// In a single-select list, selecting goes through setListIndex. Deselecting there, and any change
// in a multi-select list, toggles the item and fires Click only if its state changed.
void ListBox::setSelected(int i, bool on) {
  fillPending();
  checkIndex(i, "Selected");
  if (multiSelect_ == 0 && on) {
    setListIndex(i);
    return;
  }
  QListWidgetItem* it = listOf(this)->item(i);
  if (it->isSelected() == on) return;
  {
    CodeScope scope(fromCode_);
    it->setSelected(on);
  }
  fire(name() + "_Click", onClick);
}

int ListBox::selCount() const {
  fillPending();
  return static_cast<int>(listOf(this)->selectedItems().size());
}

// The row at viewport pixel (1,1) is the first one shown; 0 when the list is empty or no row lies
// there.
int ListBox::topIndex() const {
  fillPending();
  QListWidget* l = listOf(this);
  if (l->count() == 0) return 0;
  const QModelIndex m = l->indexAt(QPoint(1, 1));
  return m.isValid() ? m.row() : 0;
}

void ListBox::setTopIndex(int i) {
  fillPending();
  checkIndex(i, "TopIndex");
  listOf(this)->scrollToItem(listOf(this)->item(i), QAbstractItemView::PositionAtTop);
}

// Turning sorting off keeps the current order. Turning it on takes every item out, stable-sorts
// them ignoring case and puts the same items back, so each keeps its ItemData.
void ListBox::setSorted(bool on) {
  fillPending();
  sorted_ = on;
  if (!on) return;
  QListWidget* l = listOf(this);
  CodeScope scope(fromCode_);
  std::vector<QListWidgetItem*> items;
  while (l->count() > 0) items.push_back(l->takeItem(0));
  std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
    return QString::compare(a->text(), b->text(), Qt::CaseInsensitive) < 0;
  });
  for (QListWidgetItem* it : items) l->addItem(it);
}

// The handlers stop before the members they use go (the widget goes later).
ListBox::~ListBox() {
  delete tap_;
  // Deleted before the widget, so a late Show cannot run fillPending on a destroyed ListBox.
  delete showWatch_;
}

// --- ComboBox -----------------------------------------------------------------------

namespace {
QComboBox* comboOf(const Control* c) { return static_cast<QComboBox*>(c->widget()); }
}  // namespace

ComboBox::ComboBox(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* c = new QComboBox(parent.clientWidget());
  // Enter in the edit line does not add the typed text as an entry.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(12);
  attach(c);
  tap_ = new EventTap(c, name);
  tapAll(tap_, *this);
  // activated comes only from a user's choice. last_ is updated first, so choosing an entry fires
  // Click without a Change.
  QObject::connect(c, &QComboBox::activated, tap_, [this](int) {
    last_ = text();
    fire(this->name() + "_Click", onClick);
  });
  // Starts editable (style 0); setStyle also wires the edit line.
  setStyle(0);
}

// 2 gives a fixed drop-down list; any other value gives an editable box (0). An edit line is wired
// only once, marked by the qvWired property, so switching styles back and forth never connects
// textEdited twice. last_ is reset, so the switch fires no Change.
void ComboBox::setStyle(int s) {
  style_ = s == 2 ? 2 : 0;
  QComboBox* c = comboOf(this);
  {
    CodeScope scope(fromCode_);
    c->setEditable(style_ == 0);
  }
  QLineEdit* e = c->lineEdit();
  if (e && !e->property("qvWired").toBool()) {
    e->setProperty("qvWired", true);
    QObject::connect(e, &QLineEdit::textEdited, tap_, [this](const QString&) { textMaybeChanged(); });
    // Key events reach the edit line first when it has the focus.
    tap_->watch(e);
  }
  last_ = text();
}

std::string ComboBox::text() const { return fromQ(comboOf(this)->currentText()); }

// An editable box shows any text. A list-only box picks the first entry equal to the text ignoring
// case (MatchFixedString), and keeps its current choice when none matches. Change fires only if
// the shown text differs from last_.
void ComboBox::setText(const std::string& t) {
  QComboBox* c = comboOf(this);
  {
    CodeScope scope(fromCode_);
    QSignalBlocker b(c);
    if (c->isEditable()) {
      c->setEditText(toQ(t));
    } else {
      const int i = c->findText(toQ(t), Qt::MatchFixedString);
      if (i >= 0) c->setCurrentIndex(i);
    }
  }
  textMaybeChanged();
}

void ComboBox::textMaybeChanged() {
  std::string now = text();
  if (now == last_) return;
  last_ = std::move(now);
  fire(name() + "_Change", onChange);
}

// Inserting may change what an editable box shows, so the shown text is put back; nothing fires.
void ComboBox::addItem(const std::string& text, int index) {
  QComboBox* c = comboOf(this);
  const int n = c->count();
  if (index != -1 && (index < 0 || index > n)) throwIndex(name(), "AddItem", index);
  CodeScope scope(fromCode_);
  QSignalBlocker b(c);
  const QString keep = c->currentText();
  c->insertItem(index == -1 ? n : index, toQ(text));
  // Adding an entry never changes the text shown.
  if (c->isEditable() && c->currentText() != keep) c->setEditText(keep);
}

// last_ follows the shown text, so removing the current entry fires no Change.
void ComboBox::removeItem(int i) {
  QComboBox* c = comboOf(this);
  if (i < 0 || i >= c->count()) throwIndex(name(), "RemoveItem", i);
  CodeScope scope(fromCode_);
  QSignalBlocker b(c);
  c->removeItem(i);
  last_ = text();
}

// Leaves an empty list and empty text, with last_ following, so no event fires.
void ComboBox::clear() {
  QComboBox* c = comboOf(this);
  CodeScope scope(fromCode_);
  QSignalBlocker b(c);
  c->clear();
  if (c->isEditable()) c->setEditText(QString());
  last_ = text();
}

std::string ComboBox::list(int i) const {
  QComboBox* c = comboOf(this);
  if (i < 0 || i >= c->count()) return std::string();
  return fromQ(c->itemText(i));
}

int ComboBox::listCount() const { return comboOf(this)->count(); }

// The current index counts only while the shown text still equals that entry; once the user types
// something else, it is -1.
int ComboBox::listIndex() const {
  QComboBox* c = comboOf(this);
  const int i = c->currentIndex();
  if (i < 0 || c->itemText(i) != c->currentText()) return -1;
  return i;
}

// Accepts 0..count-1 or -1; -1 also empties the text of an editable box. last_ follows the change,
// so only Click fires, not Change.
void ComboBox::setListIndex(int i) {
  QComboBox* c = comboOf(this);
  if (i != -1 && (i < 0 || i >= c->count())) throwIndex(name(), "ListIndex", i);
  if (i == listIndex()) return;
  {
    CodeScope scope(fromCode_);
    QSignalBlocker b(c);
    if (i < 0) {
      c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(QString());
    } else {
      c->setCurrentIndex(i);
    }
  }
  last_ = text();
  fire(name() + "_Click", onClick);
}

void ComboBox::showDropDown(bool open) {
  QComboBox* c = comboOf(this);
  if (open)
    c->showPopup();
  else
    c->hidePopup();
}

// Returns the first entry starting with prefix, ignoring case, or -1 when none does; an empty
// prefix matches entry 0 if there is one.
int ComboBox::findPrefix(const std::string& prefix) const {
  QComboBox* c = comboOf(this);
  const QString p = toQ(prefix);
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).startsWith(p, Qt::CaseInsensitive)) return i;
  return -1;
}

// A list-only box has no edit line, so these getters give 0 or empty text and the setters do
// nothing.
int ComboBox::selStart() const {
  QLineEdit* e = comboOf(this)->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int pos) {
  if (QLineEdit* e = comboOf(this)->lineEdit()) e->setCursorPosition(std::clamp(pos, 0, static_cast<int>(e->text().size())));
}

int ComboBox::selLength() const {
  QLineEdit* e = comboOf(this)->lineEdit();
  return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int n) {
  QLineEdit* e = comboOf(this)->lineEdit();
  if (!e) return;
  const int len = static_cast<int>(e->text().size());
  const int s = std::clamp(selStart(), 0, len);
  // The length is clamped to what remains after the start.
  e->setSelection(s, std::clamp(n, 0, len - s));
}

std::string ComboBox::selText() const {
  QLineEdit* e = comboOf(this)->lineEdit();
  return e ? fromQ(e->selectedText()) : std::string();
}

// The handlers stop before the members they use go (the widget goes later).
ComboBox::~ComboBox() { delete tap_; }

// --- ScrollBar ----------------------------------------------------------------------

namespace {
QScrollBar* barOf(const Control* c) { return static_cast<QScrollBar*>(c->widget()); }
}  // namespace

ScrollBar::ScrollBar(Container& parent, const std::string& name, int index, bool vertical)
    : Control(parent, name, index) {
  auto* b = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent.clientWidget());
  b->setSingleStep(1);
  // Both steps start at 1; the setters below keep them at least 1.
  b->setPageStep(1);
  attach(b);
  tap_ = new EventTap(b, name);
  tapAll(tap_, *this);
  // The range is set before the signals are connected, so this first setting fires nothing.
  applyRange();
  // A move while the thumb is held gives Scroll. Any other user move (arrows, track, keys) gives
  // Change at once. Moves made by code are muted here and fire their own Change.
  QObject::connect(b, &QScrollBar::valueChanged, tap_, [this, b](int) {
    if (fromCode_) return;
    if (b->isSliderDown())
      fire(this->name() + "_Scroll", onScroll);
    else
      fire(this->name() + "_Change", onChange);
  });
  // pressValue_ keeps the value at the press, so a release gives one Change for the whole drag,
  // and none if the thumb ended where it started.
  QObject::connect(b, &QScrollBar::sliderPressed, tap_, [this, b] { pressValue_ = b->value(); });
  QObject::connect(b, &QScrollBar::sliderReleased, tap_, [this, b] {
    // A drag ended by a box stays where it was, with no Change.
    if (endingMousePress()) return;
    if (b->value() != pressValue_) fire(this->name() + "_Change", onChange);
  });
}

// Qt needs min <= max, so the range is given sorted, and a Min above Max draws and drives the bar
// reversed. Example: Min 100, Max 0 gives a 0..100 range, inverted, so the bar's starting end
// shows 100.
void ScrollBar::applyRange() {
  QScrollBar* b = barOf(this);
  b->setRange(std::min(min_, max_), std::max(min_, max_));
  b->setInvertedAppearance(min_ > max_);
  b->setInvertedControls(min_ > max_);
}

// The new range may clamp the value silently under fromCode_; Change fires here only if the value
// moved.
void ScrollBar::setMin(int v) {
  const int before = value();
  min_ = v;
  {
    CodeScope scope(fromCode_);
    applyRange();
  }
  if (value() != before) fire(name() + "_Change", onChange);
}

void ScrollBar::setMax(int v) {
  const int before = value();
  max_ = v;
  {
    CodeScope scope(fromCode_);
    applyRange();
  }
  if (value() != before) fire(name() + "_Change", onChange);
}

int ScrollBar::value() const { return barOf(this)->value(); }

void ScrollBar::setValue(int v) {
  // The value is clamped into the range first; an unchanged value fires nothing.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value()) return;
  {
    CodeScope scope(fromCode_);
    barOf(this)->setValue(v);
  }
  fire(name() + "_Change", onChange);
}

int ScrollBar::smallChange() const { return barOf(this)->singleStep(); }
void ScrollBar::setSmallChange(int v) { barOf(this)->setSingleStep(std::max(v, 1)); }
int ScrollBar::largeChange() const { return barOf(this)->pageStep(); }
void ScrollBar::setLargeChange(int v) { barOf(this)->setPageStep(std::max(v, 1)); }

// The handlers stop before the members they use go (the widget goes later).
ScrollBar::~ScrollBar() { delete tap_; }

// --- StatusBar ----------------------------------------------------------------------

StatusBar::StatusBar(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* bar = new QStatusBar(parent.clientWidget());
  bar->setSizeGripEnabled(false);
  auto* text = new QLabel(bar);
  text->setTextFormat(Qt::PlainText);
  text->setObjectName(QStringLiteral("simpleText"));
  // The text label stretches across the bar; setSimpleText finds it again by its object name.
  bar->addWidget(text, 1);
  attach(bar);
  // Aligned to the bottom when it belongs to the form itself.
  if (static_cast<Container*>(&parent.form()) == &parent) {
    aligned_ = &parent.form();
    installStatusBar(*aligned_, this, bar);
  }
}

StatusBar::~StatusBar() {
  // Only a bar that was installed on its form is removed.
  if (aligned_) removeStatusBar(*aligned_, this);
}

void StatusBar::setSimpleText(const std::string& t) {
  simpleText_ = t;
  if (auto* l = widget()->findChild<QLabel*>(QStringLiteral("simpleText"))) l->setText(toQ(t));
}

// Stores the style only: 0 stays 0, any other value becomes 1.
void StatusBar::setStyle(int s) { style_ = s == 0 ? 0 : 1; }

// --- FolderList ---------------------------------------------------------------------

namespace {
// Folder path with "/" separators, no trailing separator (except the root).
QString cleanFolder(const std::string& folder) {
  // Backslashes become slashes first. An empty string stays empty, and setPath refuses it.
  // Anything else is made absolute against the working folder and cleaned of ".", ".." and doubled
  // separators. Example: "a\..\b" run from /w gives "/w/b".
  QString q = toQ(folder);
  q.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (q.isEmpty()) return q;
  q = QDir::cleanPath(QDir(q).absolutePath());
  return q;
}
}  // namespace

FolderList::FolderList(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  auto* l = new QListWidget(parent.clientWidget());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  attach(l);
  tap_ = new EventTap(l, name);
  tapAll(tap_, *this);
  // The list opens on the working folder.
  path_ = fromQ(QDir::cleanPath(QDir::currentPath()));
  fill();
  // currentRowChanged gives Click for a user's move; fill and setListIndex set the row under
  // fromCode_.
  QObject::connect(l, &QListWidget::currentRowChanged, tap_, [this](int) {
    if (!fromCode_) fire(this->name() + "_Click", onClick);
  });
  // Double-clicking a row opens that folder: setPath refills the list and fires Change. target is
  // a copy because fill clears entries_.
  QObject::connect(l, &QListWidget::itemDoubleClicked, tap_, [this, l](QListWidgetItem* it) {
    const int row = l->row(it);
    if (row >= 0 && row < static_cast<int>(entries_.size())) {
      const std::string target = entries_[static_cast<size_t>(row)];
      guarded((this->name() + "_Change").c_str(), [&] { setPath(target); });
    }
  });
}

// entries_ and the rows run in step, so row r shows entries_[r]. The rows are the root, each
// folder down to the open one indented two spaces per level, then the open folder's subfolders
// sorted ignoring case, one level deeper. The open folder's row is made current. Example: /a/b
// with subfolder c gives "/", "  a", "    b", "      c", with row 2 current.
void FolderList::fill() {
  QListWidget* l = listOf(this);
  CodeScope scope(fromCode_);
  l->clear();
  entries_.clear();
  const QString cur = toQ(path_);
  // The chain of folders from the root down to the open one.
  QStringList parts = cur.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString acc;
  int depth = 0;
  entries_.push_back("/");
  l->addItem(QStringLiteral("/"));
  for (const QString& p : parts) {
    acc += QLatin1Char('/') + p;
    ++depth;
    entries_.push_back(fromQ(acc));
    l->addItem(QString(depth * 2, QLatin1Char(' ')) + p);
  }
  const int openRow = static_cast<int>(entries_.size()) - 1;
  QDir dir(cur);
  const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& s : subs) {
    // Under the root, the path is "/" plus the name, avoiding a doubled slash.
    entries_.push_back(fromQ(cur == QLatin1String("/") ? QLatin1Char('/') + s : cur + QLatin1Char('/') + s));
    l->addItem(QString((depth + 1) * 2, QLatin1Char(' ')) + s);
  }
  l->setCurrentRow(openRow);
}

// Returns false and changes nothing when the path is empty or is not a folder. The list is
// refilled even for the same folder, picking up new subfolders, but Change fires only when the
// path differs.
bool FolderList::setPath(const std::string& folder) {
  const QString q = cleanFolder(folder);
  if (q.isEmpty() || !QFileInfo(q).isDir()) return false;
  const std::string p = fromQ(q);
  const bool changed = p != path_;
  path_ = p;
  fill();
  if (changed) fire(name() + "_Change", onChange);
  return true;
}

// The folder of the current row, or the open folder when no row is current.
std::string FolderList::selectedPath() const {
  const int r = listOf(this)->currentRow();
  if (r < 0 || r >= static_cast<int>(entries_.size())) return path_;
  return entries_[static_cast<size_t>(r)];
}

int FolderList::listCount() const { return static_cast<int>(entries_.size()); }

std::string FolderList::list(int i) const {
  if (i < 0 || i >= static_cast<int>(entries_.size())) return std::string();
  return entries_[static_cast<size_t>(i)];
}

int FolderList::listIndex() const { return listOf(this)->currentRow(); }

// The row moves under fromCode_, so the signal stays quiet, then one Click fires.
void FolderList::setListIndex(int i) {
  if (i < 0 || i >= listCount()) throwIndex(name(), "ListIndex", i);
  if (i == listIndex()) return;
  {
    CodeScope scope(fromCode_);
    listOf(this)->setCurrentRow(i);
  }
  fire(name() + "_Click", onClick);
}

void FolderList::refresh() { fill(); }

// The handlers stop before the members they use go (the widget goes later).
FolderList::~FolderList() { delete tap_; }

// --- DriveList ----------------------------------------------------------------------

DriveList::DriveList(Container& parent, const std::string& name, int index) : Control(parent, name, index) {
  // The list holds one entry, "/".
  auto* c = new QComboBox(parent.clientWidget());
  c->addItem(QStringLiteral("/"));
  attach(c);
}

// Accepts any name starting with '/' or '\' and changes nothing; an empty name is refused.
bool DriveList::setDrive(const std::string& d) { return !d.empty() && (d[0] == '/' || d[0] == '\\'); }

}  // namespace platform
