// The display grid: a flat row-major table of cells and a scroll area that paints
// only the visible cells. Row and column edges are cached as pixel prefix sums,
// rebuilt lazily after a change of size, so that filling thousands of cells costs one
// rebuild and setting a cell repaints just that cell's rectangle. Scrolling moves by
// whole rows and columns: the vertical scroll bar's value is the top row.

#include "platform/flexgrid.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/dialogs.h"
#include "platform/flexgrid_accessible.h"
#include "platform/form.h"
#include "platform/form_impl.h"
#include "platform/qt_bridge.h"

namespace platform {

namespace {

// Width in twips of any column whose stored width is -1; colPx and colWidth both fall back to it,
// so a new column has this width until one is set.
constexpr double kDefaultColWidth = 960;      // twips
// sizeOrDefault caps every stored width or height at this value; for example, setColWidth(c, 5e6)
// stores 1e6.
constexpr double kMaxSize = 1e6;              // twips, cap of a width or height
// checkTotal rejects a rows × cols product above this limit. For example, 5000 × 5000 = 25,000,000
// throws, while 2000 × 10000 = 20,000,000 passes because the test is a strict greater-than.
constexpr std::size_t kMaxCells = 20000000;   // guards against runaway sizes
// paint shrinks each cell's text box by this many pixels on the left, and by this plus one on the
// right.
constexpr int kPaddingPx = 1;                 // text margin inside a cell

// The stamps of text revisions, shared by every grid.
std::atomic<std::uint64_t> lastStamp{0};
// Stamps are shared by all grids and columns and rise with each call, starting at 1, so a caller
// holding a stamp needs only to compare them by order.
std::uint64_t newStamp() { return ++lastStamp; }

// The last text changes of one column.
struct ColumnJournal {
  // The ring remembers the rows of the last 32 text changes of the column; older changes are only
  // summed up by known.
  static constexpr int kSize = 32;
  // textChangesSince can answer precisely only for a stamp between known and revision; any older
  // stamp means the caller must reread the whole column.
  std::uint64_t revision = 0;   // stamp of the last change
  std::uint64_t known = 0;      // every change after this stamp is in the ring
  std::array<std::uint64_t, kSize> stamps{};
  std::array<int, kSize> rows{};
  // next wraps around modulo kSize, while count saturates at kSize once the ring is full.
  int next = 0;    // ring position of the next change
  int count = 0;   // changes in the ring

  // Gives revision and known the same fresh stamp and empties the ring. A caller holding any older
  // stamp now fails the since < known test and rereads the column; one that reads revision
  // afterwards can follow later single-cell changes from the ring.
  void reshaped() {
    revision = known = newStamp();
    count = 0;
  }
  // When the ring is full, the slot about to be overwritten holds the oldest change, so known
  // moves up to that change's stamp. A caller asking since that stamp needs only the changes that
  // follow it, and all of those are still in the ring after the overwrite.
  void changed(int r) {
    if (count == kSize) known = stamps[static_cast<std::size_t>(next)];
    revision = newStamp();
    stamps[static_cast<std::size_t>(next)] = revision;
    rows[static_cast<std::size_t>(next)] = r;
    next = (next + 1) % kSize;
    if (count < kSize) ++count;
  }
};

// Each cell owns its text plus optional overrides; kNoColour and align -1 mean the column, heading
// or control setting decides at paint and query time.
struct Cell {
  std::string text;
  Colour back = FlexGrid::kNoColour;
  Colour fore = FlexGrid::kNoColour;
  std::int8_t align = -1;   // -1: the column's alignment
};

// A width or height as stored: negative or NaN means "default" (-1), else capped.
double sizeOrDefault(double twips) {
  // The NaN test must come first: NaN fails twips < 0 and also passes through std::min unchanged,
  // so without it NaN would be stored as a size.
  if (std::isnan(twips) || twips < 0) return -1;
  return std::min(twips, kMaxSize);
}

// Codes outside 0..9 throw invalid_argument before anything is stored, so a bad call leaves the
// alignment unchanged.
void checkAlignment(int a) {
  if (a < 0 || a > 9)
    throw std::invalid_argument("alignement " + std::to_string(a) + " non valide (code de 0 à 9)");
}

// drawLines reads these styles as 0 none, 1 flat lines, 2 inset, and any other value (3) raised.
void checkLineStyle(int s) {
  if (s < 0 || s > 3)
    throw std::invalid_argument("style de ligne de grille " + std::to_string(s) + " non valide (0 à 3)");
}

// True for a text that reads as a number: blanks, sign, digits with one "." or ","
// and an optional exponent.
bool looksNumeric(const std::string& s) {
  // Traced example: "  -12,5e3 " skips the blanks and the sign, reads 12, takes ',' as the one
  // point, reads 5, stops at 'e', then reads the exponent 3 and the trailing blank, and returns
  // true. "1.2.3" stops at the second '.' and returns false, and "." returns false because it has
  // no digits.
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if ((ch == '.' || ch == ',') && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  // An 'e' with no digit after it (as in "1e") leaves i on the 'e', so the final i == n test
  // rejects the text.
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t start = j;
    while (j < n && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > start) i = j;
  }
  while (i < n && s[i] == ' ') ++i;
  return i == n;
}

// The general code right-aligns numeric texts and left-aligns others, both centred vertically. Any
// other code splits into a horizontal part (code / 3) and a vertical part (code % 3); for example,
// 7 gives right and centre, and 4 gives centre and centre.
Qt::Alignment qtAlignment(int code, const std::string& text) {
  if (code == kAlignGeneral)
    return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  static const Qt::Alignment horizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment vertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  // The clamp keeps both table indices within 0..2 for any code that reaches this point.
  const int c = std::clamp(code, 0, 8);
  return horizontal[c / 3] | vertical[c % 3];
}

}  // namespace

// The widget: a scroll area whose viewport shows the cells.
class FlexGridView : public QAbstractScrollArea {
 public:
  explicit FlexGridView(QWidget* parent);
  // Raw back-pointer to the control's state. ~FlexGrid nulls it because the Qt-parented widget can
  // outlive the control, and every event override plus the deferred sync checks it before use.
  FlexGrid::Impl* grid = nullptr;   // null once the control is gone

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Built in the constructor with the GotFocus and LostFocus callbacks; focusInEvent and
  // focusOutEvent hand it each focus event through take.
  FocusMemory focus_;
};

// Pixel layout of the visible area at the present size and scroll position.
struct FlexGridLayout {
  int fixedW = 0, fixedH = 0;   // size of the heading band
  int viewW = 0, viewH = 0;     // cell area
  bool needH = false, needV = false;
  // These are the largest values topReq and leftReq may take; above them, rows or columns that
  // would fit in the scroll area would lie beyond the end.
  int maxTop = 0, maxLeft = 0;  // last top row / left column that scrolling reaches
  int top = 0, left = 0;        // effective top row and left column
};

// Holds all of the grid's state; the FlexGrid methods forward to it, and FlexGridView reaches it
// through its grid pointer.
struct FlexGrid::Impl {
  FlexGrid* owner = nullptr;
  QPointer<FlexGridView> view;

  // Invariant: cells has rows × cols entries; colW, colAlign, fixedAlign and journal each have
  // cols entries; rowH has rows entries. resizeRows, resizeCols, addItem and removeItem each keep
  // these sizes in step.
  int rows = 2, cols = 2, fixedRows = 1, fixedCols = 1;
  std::vector<Cell> cells;          // rows * cols, row-major
  std::vector<ColumnJournal> journal;   // per column
  std::vector<double> colW;         // twips; -1 default
  std::vector<double> rowH;
  // fixedAlign applies to cells in a heading row or heading column; colAlign applies to all other
  // cells. A cell's own align overrides both.
  std::vector<std::int8_t> colAlign, fixedAlign;
  // Current cell. setRow and setCol may place it in a heading, while userMove keeps it among the
  // scrollable cells.
  int row = 1, col = 1;
  // Kept exactly as asked and clamped only inside geometry, so a request that cannot be honoured
  // at the present size takes effect after a resize without being repeated.
  int topReq = 1, leftReq = 1;      // asked-for scroll position (clamped on use)
  // Cell under the mouse, -1 outside the cells; trackMouse updates these on every mouse event, and
  // afterShrink drops them when they fall outside the grid.
  int mouseRow = -1, mouseCol = -1;

  Colour backFixed = kButtonFace, foreFixed = kWindowText, backBkg = 0x808080;
  Colour gridColour = 0xC0C0C0, gridColourFixed = 0x000000;
  // scrollBars is a bit mask read in geometry: 1 allows the horizontal bar and 2 the vertical one.
  // highLight 1 draws the current-cell frame always and 2 only while the view has focus.
  int gridLines = 1, gridLinesFixed = 2, scrollBars = 3, highLight = 1;
  // While false, repaintAll and repaintCell do nothing; setRedraw(true) catches up with a
  // scroll-bar sync and a full repaint.
  bool redraw = true;

  // Pixel prefix sums: colX[c] is the left edge of column c with nothing scrolled,
  // colX[cols] the total width; the same for rowY.
  bool prefixDirty = true;
  // Example: columns of 64, 64 and 32 px give colX = {0, 64, 128, 160}, so the width of column c
  // is colX[c+1] − colX[c].
  std::vector<int> colX, rowY;
  // Default row height is the font height plus 3, read from the view in ensurePrefix; 16 is used
  // only while no view exists.
  int defaultRowPx = 16;
  // syncScheduled merges many structure changes into one deferred sync. syncing breaks the loop in
  // which setting a bar's value calls scrollContentsBy, which calls scrollTo, which calls
  // syncScrollBars again.
  bool syncScheduled = false;
  bool syncing = false;

  // Mouse state between press and release.
  bool leftPressed = false;
  // Together with leftPressed, this lets the release decide whether a Click happened: the second
  // press of a double click sets it, and the release after it then fires no Click.
  bool afterDoubleClick = false;

  // --- cells ---------------------------------------------------------------------
  std::string where(const char* what) const { return owner->name() + " : " + what; }

  // The checks stay cheap enough to inline at every cell access; the error is built
  // out of line.
  [[noreturn]] __attribute__((noinline, cold)) void rowError(int r) const {
    // Out of line and marked cold so that the inlined checkRow and checkCol stay small.
    throw IndexError(where("ligne ") + std::to_string(r) + " hors de 0.." + std::to_string(rows - 1));
  }
  [[noreturn]] __attribute__((noinline, cold)) void colError(int c) const {
    throw IndexError(where("colonne ") + std::to_string(c) + " hors de 0.." + std::to_string(cols - 1));
  }
  void checkRow(int r) const {
    if (r < 0 || r >= rows) [[unlikely]] rowError(r);
  }
  void checkCol(int c) const {
    if (c < 0 || c >= cols) [[unlikely]] colError(c);
  }
  // Every cell access by index goes through these checks, so an index outside the grid throws
  // IndexError before cells is touched.
  Cell& at(int r, int c) {
    checkRow(r);
    checkCol(c);
    return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
  }
  // The const overload reuses the checked non-const one; at itself only reads, so the cast changes
  // nothing.
  const Cell& at(int r, int c) const { return const_cast<Impl*>(this)->at(r, c); }
  bool isFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }

  // The product is computed in size_t so that two large ints cannot overflow before the
  // comparison; negative sizes throw too.
  void checkTotal(int r, int c) const {
    if (r < 0 || c < 0 || static_cast<std::size_t>(r) * static_cast<std::size_t>(c) > kMaxCells)
      throw IndexError(where("taille de grille ") + std::to_string(r) + " x " + std::to_string(c) +
                       " hors limites");
  }

  // All checks run before anything changes, so a throwing call leaves the grid as it was. Rows are
  // stored row-major, so adding or dropping rows at the end is a plain resize that keeps every
  // remaining cell in place.
  void resizeRows(int n) {
    checkTotal(n, cols);
    if (n < fixedRows)
      throw IndexError(where("nombre de lignes ") + std::to_string(n) + " inférieur aux lignes fixes (" +
                       std::to_string(fixedRows) + ")");
    if (n != rows) textsReshaped();
    cells.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(cols));
    rowH.resize(static_cast<std::size_t>(n), -1);
    rows = n;
    afterShrink();
  }

  // Changing the width of a row-major table moves nearly every cell, so the kept columns are
  // copied row by row into a new buffer. For example, with 3 rows going from 4 to 2 columns, cell
  // (1,1) moves from index 5 to index 3.
  void resizeCols(int n) {
    checkTotal(rows, n);
    if (n < fixedCols)
      throw IndexError(where("nombre de colonnes ") + std::to_string(n) + " inférieur aux colonnes fixes (" +
                       std::to_string(fixedCols) + ")");
    if (n != cols) {
      std::vector<Cell> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(n));
      const int keep = std::min(cols, n);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < keep; ++c)
          next[static_cast<std::size_t>(r) * n + c] = std::move(cells[static_cast<std::size_t>(r) * cols + c]);
      cells.swap(next);
    }
    if (n != cols) {
      // The journal is resized before textsReshaped, so new columns get a stamp as well.
      journal.resize(static_cast<std::size_t>(n));
      textsReshaped();
    }
    // New columns take the default width and alignments; resize leaves existing entries unchanged.
    colW.resize(static_cast<std::size_t>(n), -1);
    colAlign.resize(static_cast<std::size_t>(n), kAlignGeneral);
    fixedAlign.resize(static_cast<std::size_t>(n), kAlignLeftCentre);
    cols = n;
    afterShrink();
  }

  // Every column's texts moved, appeared or went.
  void textsReshaped() {
    for (ColumnJournal& j : journal) j.reshaped();
  }

  // Brings the current cell back inside the grid after it shrank.
  void afterShrink() {
    // The std::max(0, …) guard keeps the clamp's upper bound from falling below its lower bound
    // when the grid has zero rows or columns.
    row = std::clamp(row, 0, std::max(0, rows - 1));
    col = std::clamp(col, 0, std::max(0, cols - 1));
    if (mouseRow >= rows) mouseRow = -1;
    if (mouseCol >= cols) mouseCol = -1;
    structureChanged();
  }

  // --- layout ----------------------------------------------------------------------
  int colPx(int c) const {
    return twipsToPixels(colW[static_cast<std::size_t>(c)] < 0 ? kDefaultColWidth : colW[static_cast<std::size_t>(c)]);
  }
  int rowPx(int r) const {
    const double h = rowH[static_cast<std::size_t>(r)];
    return h < 0 ? defaultRowPx : twipsToPixels(h);
  }

  // Rebuilds both sums in O(rows + cols) at most once per burst of changes. The font height is
  // read here, so a font change reaches the default row height at the next rebuild.
  void ensurePrefix() {
    if (!prefixDirty) return;
    if (view) defaultRowPx = std::max(1, view->fontMetrics().height() + 3);
    colX.assign(static_cast<std::size_t>(cols) + 1, 0);
    for (int c = 0; c < cols; ++c) colX[c + 1] = colX[c] + colPx(c);
    rowY.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (int r = 0; r < rows; ++r) rowY[r + 1] = rowY[r] + rowPx(r);
    prefixDirty = false;
  }

  // The first index i in [lo, hi] with edges[i] >= value (hi when none).
  static int firstAtLeast(const std::vector<int>& edges, int lo, int hi, int value) {
    if (lo >= hi) return hi;
    auto it = std::lower_bound(edges.begin() + lo, edges.begin() + hi, value);
    return static_cast<int>(it - edges.begin());
  }

  // Recomputed on each call from the prefix sums and the widget's present size; no layout is
  // cached.
  FlexGridLayout geometry() {
    ensurePrefix();
    FlexGridLayout g;
    g.fixedW = colX[fixedCols];
    g.fixedH = rowY[fixedRows];
    int outerW = 0, outerH = 0, bar = 0;
    if (view) {
      const int fw = view->frameWidth();
      outerW = std::max(0, view->width() - 2 * fw);
      outerH = std::max(0, view->height() - 2 * fw);
      bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    }
    const bool canV = scrollBars & 2, canH = scrollBars & 1;
    const int totalW = colX[cols], totalH = rowY[rows];
    // The vertical need is tested first. If a horizontal bar then turns out to be needed, it takes
    // height, so the vertical need is tested again. Example: outerH 100, totalH 95 and bar 17 need
    // no vertical bar at first, but with a horizontal bar 95 > 83, so the vertical bar appears.
    g.needV = canV && totalH > outerH;
    g.needH = canH && totalW > outerW - (g.needV ? bar : 0);
    if (g.needH && !g.needV) g.needV = canV && totalH > outerH - bar;
    g.viewW = std::max(0, outerW - (g.needV ? bar : 0));
    g.viewH = std::max(0, outerH - (g.needH ? bar : 0));
    // The last top row leaves no blank below the last row when the rest fits.
    g.maxTop = std::min(std::max(fixedRows, rows - 1),
                        firstAtLeast(rowY, fixedRows, rows, totalH - (g.viewH - g.fixedH)));
    g.maxLeft = std::min(std::max(fixedCols, cols - 1),
                         firstAtLeast(colX, fixedCols, cols, totalW - (g.viewW - g.fixedW)));
    g.maxTop = std::max(g.maxTop, fixedRows);
    g.maxLeft = std::max(g.maxLeft, fixedCols);
    // The effective position is the request clamped into fixedRows..maxTop, and the same is done
    // for columns.
    g.top = std::clamp(topReq, fixedRows, g.maxTop);
    g.left = std::clamp(leftReq, fixedCols, g.maxLeft);
    return g;
  }

  // Pixel position of row r / column c in the viewport (fixed ones do not scroll).
  int rowTopPx(const FlexGridLayout& g, int r) const {
    return r < fixedRows ? rowY[r] : g.fixedH + rowY[r] - rowY[g.top];
  }
  int colLeftPx(const FlexGridLayout& g, int c) const {
    return c < fixedCols ? colX[c] : g.fixedW + colX[c] - colX[g.left];
  }
  QRect cellRect(const FlexGridLayout& g, int r, int c) const {
    return QRect(colLeftPx(g, c), rowTopPx(g, r), colX[c + 1] - colX[c], rowY[r + 1] - rowY[r]);
  }
  // Zero-height rows count as hidden. A partly visible row counts as shown as long as its top lies
  // inside the cell area.
  bool rowShown(const FlexGridLayout& g, int r) const {
    if (rowY[r + 1] == rowY[r]) return false;
    if (r < fixedRows) return rowY[r] < g.viewH;
    return r >= g.top && rowTopPx(g, r) < g.viewH;
  }
  bool colShown(const FlexGridLayout& g, int c) const {
    if (colX[c + 1] == colX[c]) return false;
    if (c < fixedCols) return colX[c] < g.viewW;
    return c >= g.left && colLeftPx(g, c) < g.viewW;
  }

  // Row / column under a viewport point; -1 beyond the cells.
  int rowAt(const FlexGridLayout& g, int y) const {
    if (y < 0) return -1;
    int content;
    int lo, hi;
    if (y < g.fixedH) {
      content = y;
      lo = 0;
      hi = fixedRows;
    } else {
      content = y - g.fixedH + rowY[g.top];
      lo = g.top;
      hi = rows;
    }
    // The range includes the total edge at hi, so a point below the last row yields hi, which is
    // then rejected as -1.
    auto it = std::upper_bound(rowY.begin() + lo, rowY.begin() + hi + 1, content);
    const int r = static_cast<int>(it - rowY.begin()) - 1;
    return r >= lo && r < hi ? r : -1;
  }
  int colAt(const FlexGridLayout& g, int x) const {
    if (x < 0) return -1;
    int content;
    int lo, hi;
    if (x < g.fixedW) {
      content = x;
      lo = 0;
      hi = fixedCols;
    } else {
      content = x - g.fixedW + colX[g.left];
      lo = g.left;
      hi = cols;
    }
    auto it = std::upper_bound(colX.begin() + lo, colX.begin() + hi + 1, content);
    const int c = static_cast<int>(it - colX.begin()) - 1;
    return c >= lo && c < hi ? c : -1;
  }

  // --- repaint ---------------------------------------------------------------------
  void repaintAll() {
    if (view && redraw) view->viewport()->update();
  }
  // While the edges are stale, computing one cell's rectangle would force a rebuild for every cell
  // set during a burst. The whole viewport is marked instead, and Qt merges those requests into
  // one paint.
  void repaintCell(int r, int c) {
    if (!view || !redraw) return;
    if (prefixDirty) {
      view->viewport()->update();
      return;
    }
    const FlexGridLayout g = geometry();
    if (rowShown(g, r) && colShown(g, c)) view->viewport()->update(cellRect(g, r, c));
  }

  // Sizes changed: edges are rebuilt on next use, the scroll bars after the current
  // burst of calls.
  void structureChanged() {
    // Only the dirty flag is set here; the rebuild happens at the next geometry or paint, so a run
    // of size changes costs one rebuild.
    prefixDirty = true;
    scheduleSync();
    repaintAll();
    flexGridLayoutChanged(view.data());
  }
  // The zero-delay timer runs after the current event handling, so many size changes in one
  // handler lead to one sync. Using v as the context drops the call if the widget is destroyed,
  // and the grid test covers a control destroyed before its widget.
  void scheduleSync() {
    if (!view || syncScheduled) return;
    syncScheduled = true;
    FlexGridView* v = view.data();
    QTimer::singleShot(0, v, [v] {
      if (v->grid) {
        v->grid->syncScheduled = false;
        v->grid->syncScrollBars();
      }
    });
  }

  // Shows, hides and sets the scroll bars from the present layout.
  void syncScrollBars() {
    if (!view || syncing) return;
    syncing = true;
    const FlexGridLayout g = geometry();
    // The range is set before the value because QScrollBar clamps setValue to its current range.
    auto apply = [](QScrollBar* bar, bool need, int lo, int hi, int value, int page) {
      bar->setRange(lo, std::max(lo, hi));
      bar->setPageStep(std::max(1, page));
      bar->setSingleStep(1);
      bar->setValue(value);
      (void)need;
    };
    // A bar is shown exactly when geometry finds it needed and allowed by scrollBars; otherwise it
    // is kept off.
    const Qt::ScrollBarPolicy vp = g.needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy hp = g.needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (view->verticalScrollBarPolicy() != vp) view->setVerticalScrollBarPolicy(vp);
    if (view->horizontalScrollBarPolicy() != hp) view->setHorizontalScrollBarPolicy(hp);
    apply(view->verticalScrollBar(), g.needV, fixedRows, g.maxTop, g.top, visibleRowCount(g));
    apply(view->horizontalScrollBar(), g.needH, fixedCols, g.maxLeft, g.left, visibleColCount(g));
    syncing = false;
  }

  // Counts the rows, starting at top, whose bottom edge lies inside the scroll area. Example: with
  // rowY {0, 20, 40, 60, 80, 100}, top 1 and 50 px available, bottom is 70; the first edge ≥ 71 is
  // at index 4, giving 4 − 1 − 1 = 2 (rows 1 and 2, while row 3 is cut).
  int visibleRowCount(const FlexGridLayout& g) const {
    const int bottom = rowY[g.top] + (g.viewH - g.fixedH);
    return firstAtLeast(rowY, g.top, rows, bottom + 1) - g.top - 1;
  }
  int visibleColCount(const FlexGridLayout& g) const {
    const int right = colX[g.left] + (g.viewW - g.fixedW);
    return firstAtLeast(colX, g.left, cols, right + 1) - g.left - 1;
  }

  // --- scrolling -------------------------------------------------------------------
  // Sets the asked-for top row / left column; fires Scroll when the view moved.
  void scrollTo(int top, int left) {
    const FlexGridLayout before = geometry();
    topReq = top;
    leftReq = left;
    const FlexGridLayout after = geometry();
    syncScrollBars();
    if (before.top != after.top || before.left != after.left) {
      repaintAll();
      fire("Scroll", owner->onScroll);
    }
  }

  // Scrolls the least so that cell (r, c) is wholly visible (fixed parts stay).
  void scrollIntoView(int r, int c) {
    FlexGridLayout g = geometry();
    int top = g.top, left = g.left;
    if (r >= fixedRows) {
      if (r < top) {
        top = r;
      } else {
        const int avail = g.viewH - g.fixedH;
        top = std::max(top, firstAtLeast(rowY, fixedRows, r, rowY[r + 1] - avail));
      }
    }
    if (c >= fixedCols) {
      if (c < left) {
        left = c;
      } else {
        const int avail = g.viewW - g.fixedW;
        left = std::max(left, firstAtLeast(colX, fixedCols, c, colX[c + 1] - avail));
      }
    }
    if (top != g.top || left != g.left) scrollTo(top, left);
  }

  // --- events ----------------------------------------------------------------------
  // Runs a handler inside the error boundary; false when the grid went away meanwhile.
  template <class Fn, class... Args>
  bool fire(const char* event, Fn& handler, Args&&... args) {
    if (!handler) return true;
    QPointer<FlexGridView> alive(view);
    std::string place = owner->name();
    if (owner->index() >= 0) place += "(" + std::to_string(owner->index()) + ")";
    place += std::string("_") + event;
    auto fn = handler;   // the handler may replace itself
    guarded(place.c_str(), [&] { fn(std::forward<Args>(args)...); });
    return alive && alive->grid;
  }

  // Moves the current cell as the user does: no move onto a heading; RowColChange
  // when the cell changed.
  bool userMove(int r, int c) {
    if (rows <= fixedRows || cols <= fixedCols) return true;
    r = std::clamp(r, fixedRows, rows - 1);
    c = std::clamp(c, fixedCols, cols - 1);
    scrollIntoView(r, c);
    if (r == row && c == col) return true;
    const int oldR = row, oldC = col;
    row = r;
    col = c;
    if (oldR < rows && oldC < cols) repaintCell(oldR, oldC);
    repaintCell(r, c);
    flexGridCurrentChanged(view.data(), r, c);
    return fire("RowColChange", owner->onRowColChange);
  }

  // Grid position in twips of a viewport point.
  std::pair<double, double> twipsOf(const QPointF& p) const {
    const double fw = view ? view->frameWidth() : 0;
    return {pixelsToTwips(p.x() + fw), pixelsToTwips(p.y() + fw)};
  }

  // Points in the scroll-bar strips, at or beyond viewW or viewH, give -1 rather than a cell.
  void trackMouse(const QPointF& p) {
    const FlexGridLayout g = geometry();
    const QPoint q = p.toPoint();
    mouseRow = q.y() < g.viewH ? rowAt(g, q.y()) : -1;
    mouseCol = q.x() < g.viewW ? colAt(g, q.x()) : -1;
  }

  // --- painting --------------------------------------------------------------------
  void paint(QPainter& p, const QRect& exposed) {
    const FlexGridLayout g = geometry();
    p.fillRect(exposed, toQColor(backBkg));
    // Visible rows and columns, fixed first, clipped to the exposed rectangle.
    std::vector<int> vr, vc;
    // After the headings, a binary search finds the first scrollable index whose span reaches lo,
    // converting lo to content coordinates. Example: rowY {0, 20, 40, 60, 80, 100}, band 20, first
    // 3 and lo 45 give 45 − 20 + 60 = 85; upper_bound lands on 5, so i is 4, the row drawn from 40
    // to 60. The std::max covers an lo inside the band.
    auto collect = [&](std::vector<int>& out, const std::vector<int>& edges, int fixed, int first,
                       int count, int band, int limit, int lo, int hi) {
      for (int i = 0; i < fixed; ++i)
        if (edges[i + 1] > lo && edges[i] < hi && edges[i] < limit) out.push_back(i);
      int i = std::max(first, static_cast<int>(std::upper_bound(edges.begin() + first, edges.begin() + count,
                                                                lo - band + edges[first]) -
                                                   edges.begin()) - 1);
      for (; i < count; ++i) {
        const int pos = band + edges[i] - edges[first];
        // The loop stops at the first row or column beyond the exposed area or the cell area, so
        // paint cost follows the visible cells, not the grid's size.
        if (pos >= hi || pos >= limit) break;
        if (pos + edges[i + 1] - edges[i] > lo) out.push_back(i);
      }
    };
    collect(vr, rowY, fixedRows, g.top, rows, g.fixedH, g.viewH, exposed.top(), exposed.bottom() + 1);
    collect(vc, colX, fixedCols, g.left, cols, g.fixedW, g.viewW, exposed.left(), exposed.right() + 1);
    // The grid's own colours, resolved once per paint.
    const QColor back = toQColor(owner->backColor()), fore = toQColor(owner->foreColor());
    const QColor headBack = toQColor(backFixed), headFore = toQColor(foreFixed);
    // The dotted frame of the current cell depends on focus only when highLight is 2, which is why
    // the focus events repaint in that mode.
    const bool showCurrent = highLight == 1 || (highLight == 2 && view && view->hasFocus());
    for (int r : vr) {
      for (int c : vc) {
        const QRect rect = cellRect(g, r, c);
        if (rect.isEmpty()) continue;
        const Cell& cell = cells[static_cast<std::size_t>(r) * cols + c];
        const bool fixed = isFixed(r, c);
        // Precedence: the cell's own colour, then the heading colour for fixed cells, then the
        // control's colour. Text colour follows the same order.
        p.fillRect(rect, cell.back != FlexGrid::kNoColour ? toQColor(cell.back) : fixed ? headBack : back);
        drawLines(p, rect, fixed ? gridLinesFixed : gridLines, fixed ? gridColourFixed : gridColour);
        if (!cell.text.empty()) {
          // Precedence: the cell's own code, then fixedAlign for heading cells, then colAlign.
          const int code = cell.align >= 0 ? cell.align : fixed ? fixedAlign[c] : colAlign[c];
          p.setPen(cell.fore != FlexGrid::kNoColour ? toQColor(cell.fore) : fixed ? headFore : fore);
          const QRect box = rect.adjusted(kPaddingPx, 0, -kPaddingPx - 1, -1);
          const QString text = toQ(cell.text);
          Qt::Alignment align = qtAlignment(code, cell.text);
          // A text wider than its cell shows its beginning, whatever its alignment.
          if (p.fontMetrics().horizontalAdvance(text) > box.width())
            align = (align & Qt::AlignVertical_Mask) | Qt::AlignLeft;
          p.drawText(box, align | Qt::TextSingleLine, text);
        }
        // The dotted frame is drawn only on a scrollable current cell large enough to hold a
        // rectangle inset from its lines.
        if (showCurrent && !fixed && r == row && c == col && rect.width() > 3 && rect.height() > 3) {
          QPen pen(fore);
          pen.setStyle(Qt::DotLine);
          p.setPen(pen);
          p.setBrush(Qt::NoBrush);
          p.drawRect(rect.adjusted(1, 1, -3, -3));
        }
      }
    }
  }

  // The flat style draws only each cell's right and bottom edges, so neighbouring cells share
  // single lines. Style 2 is dark at the top-left and light at the bottom-right; any other style
  // is the reverse.
  static void drawLines(QPainter& p, const QRect& r, int style, Colour colour) {
    if (style == 0) return;
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    if (style == 1) {
      p.setPen(toQColor(colour));
      p.drawLine(x1, y0, x1, y1);
      p.drawLine(x0, y1, x1, y1);
      return;
    }
    // Inset: dark above and left, light below and right; raised the other way round.
    const QColor light(255, 255, 255), dark(128, 128, 128);
    p.setPen(style == 2 ? dark : light);
    p.drawLine(x0, y0, x1, y0);
    p.drawLine(x0, y0, x0, y1);
    p.setPen(style == 2 ? light : dark);
    p.drawLine(x1, y0, x1, y1);
    p.drawLine(x0, y1, x1, y1);
  }
};

// --- FlexGridView ----------------------------------------------------------------------

FlexGridView::FlexGridView(QWidget* parent)
    : QAbstractScrollArea(parent),
      focus_([this] { if (grid) grid->fire("GotFocus", grid->owner->onGotFocus); },
             [this] { if (grid) grid->fire("LostFocus", grid->owner->onLostFocus); }) {
  // StrongFocus lets both clicks and Tab give the grid keyboard focus. Both bars start off, and
  // syncScrollBars turns them on as geometry requires.
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Mouse tracking makes MouseMove fire and mouseRow follow the pointer even when no button is
  // held.
  viewport()->setMouseTracking(true);
  // paint fills every exposed pixel, so Qt need not clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlexGridView::paintEvent(QPaintEvent* e) {
  if (!grid) return;
  QPainter p(viewport());
  grid->paint(p, e->rect());
}

// A new size changes which bars are needed and how far scrolling reaches, so the bars are synced
// at once rather than deferred.
void FlexGridView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (grid) grid->syncScrollBars();
}

void FlexGridView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  // The default row height comes from the font, so a font change marks the edges stale like any
  // other change of size.
  if (grid && e->type() == QEvent::FontChange) grid->structureChanged();
}

// The pixel deltas are ignored; the bar values are read as the new top row and left column. During
// syncScrollBars, the values it sets are not fed back here.
void FlexGridView::scrollContentsBy(int, int) {
  if (!grid || grid->syncing) return;
  grid->scrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value());
}

// Only a left press inside a scrollable cell moves the current cell, and it does so before
// MouseDown, so RowColChange and Scroll fire first. If one of their handlers destroyed the grid,
// MouseDown is skipped.
void FlexGridView::mousePressEvent(QMouseEvent* e) {
  if (!grid) return;
  FlexGrid::Impl* d = grid;
  d->trackMouse(e->position());
  const int button = buttonsFromQt(e->button());
  const int shift = shiftMaskFromQt(e->modifiers());
  d->afterDoubleClick = false;
  d->leftPressed = button == kLeftButton;
  if (d->leftPressed && d->mouseRow >= d->fixedRows && d->mouseCol >= d->fixedCols) {
    if (!d->userMove(d->mouseRow, d->mouseCol)) return;
  }
  const auto [x, y] = d->twipsOf(e->position());
  d->fire("MouseDown", d->owner->onMouseDown, button, shift, x, y);
}

void FlexGridView::mouseReleaseEvent(QMouseEvent* e) {
  if (!grid) return;
  FlexGrid::Impl* d = grid;
  d->trackMouse(e->position());
  const int button = buttonsFromQt(e->button());
  const bool inside = viewport()->rect().contains(e->position().toPoint());
  // The click is decided before the flags reset: it needs a left release of a press seen here,
  // that was not the second press of a double click, and that ended inside the viewport.
  const bool click = button == kLeftButton && d->leftPressed && !d->afterDoubleClick && inside;
  d->leftPressed = false;
  d->afterDoubleClick = false;
  // The flags are already reset when the press is being ended by a modal question, so that release
  // leaves no state behind and runs no handler.
  if (endingMousePress()) return;
  const auto [x, y] = d->twipsOf(e->position());
  if (!d->fire("MouseUp", d->owner->onMouseUp, button, shiftMaskFromQt(e->modifiers()), x, y)) return;
  // Click follows MouseUp only if the MouseUp handler left the grid alive.
  if (click) d->fire("Click", d->owner->onClick);
}

// The second press of a double click fires DblClick in place of MouseDown; its
// release fires MouseUp but no Click.
void FlexGridView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!grid) return;
  FlexGrid::Impl* d = grid;
  d->trackMouse(e->position());
  // Clearing leftPressed and setting afterDoubleClick keeps the coming release from firing a
  // Click.
  d->leftPressed = false;
  d->afterDoubleClick = true;
  if (e->button() == Qt::LeftButton) d->fire("DblClick", d->owner->onDblClick);
}

void FlexGridView::mouseMoveEvent(QMouseEvent* e) {
  if (!grid) return;
  FlexGrid::Impl* d = grid;
  d->trackMouse(e->position());
  const auto [x, y] = d->twipsOf(e->position());
  // The move reports all buttons held (buttons()), whereas press and release report the one button
  // that changed.
  d->fire("MouseMove", d->owner->onMouseMove, buttonsFromQt(e->buttons()), shiftMaskFromQt(e->modifiers()), x, y);
}

// Keys go to KeyDown, then KeyPress; the arrow, page, Home and End keys then move
// the current cell. Other keys go on to the parent widgets (default buttons).
void FlexGridView::keyPressEvent(QKeyEvent* e) {
  if (!grid) return;
  FlexGrid::Impl* d = grid;
  const int shift = shiftMaskFromQt(e->modifiers());
  // code is passed to KeyDown as an lvalue, so a handler taking it by reference can set it to 0;
  // the comparison with original below detects this.
  int code = keyCodeFromQt(e->key(), static_cast<int>(e->nativeVirtualKey()));
  const int original = code;
  // Auto-repeated keys reach no handler; they still move the current cell.
  if (!e->isAutoRepeat() && code != 0) {
    if (!d->fire("KeyDown", d->owner->onKeyDown, code, shift)) return;
  }
  if (original != 0 && code == 0) {   // the handler kept the key
    e->accept();
    return;
  }
  if (!e->isAutoRepeat()) {
    int ascii = keyAsciiOf(e);
    if (ascii > 0 && !d->fire("KeyPress", d->owner->onKeyPress, ascii)) return;
  }
  const FlexGridLayout g = d->geometry();
  const bool ctrl = shift & kCtrlMask;
  // A page moves by the number of wholly visible rows, at least 1.
  const int page = std::max(1, d->visibleRowCount(g));
  e->accept();
  switch (e->key()) {
    case Qt::Key_Up: d->userMove(d->row - 1, d->col); break;
    case Qt::Key_Down: d->userMove(d->row + 1, d->col); break;
    case Qt::Key_Left: d->userMove(d->row, d->col - 1); break;
    case Qt::Key_Right: d->userMove(d->row, d->col + 1); break;
    case Qt::Key_PageUp: d->userMove(d->row - page, d->col); break;
    case Qt::Key_PageDown: d->userMove(d->row + page, d->col); break;
    // Ctrl+Home asks for row 0 and column fixedCols; userMove clamps row 0 to the first scrollable
    // row, so with one fixed row it lands on row 1. End likewise goes to the last column, and
    // Ctrl+End also to the last row.
    case Qt::Key_Home: d->userMove(ctrl ? 0 : d->row, d->fixedCols); break;
    case Qt::Key_End: d->userMove(ctrl ? d->rows - 1 : d->row, d->cols - 1); break;
    // Ignoring the key lets Qt pass it on to the parent widgets.
    default: e->ignore(); break;
  }
}

void FlexGridView::keyReleaseEvent(QKeyEvent* e) {
  // The release is ignored first, so parents see it whether or not KeyUp fires.
  e->ignore();
  if (!grid || e->isAutoRepeat()) return;
  int code = keyCodeFromQt(e->key(), static_cast<int>(e->nativeVirtualKey()));
  if (code != 0) grid->fire("KeyUp", grid->owner->onKeyUp, code, shiftMaskFromQt(e->modifiers()));
}

void FlexGridView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  if (!grid) return;
  if (grid->highLight == 2) grid->repaintAll();
  focus_.take(this, e);
}

void FlexGridView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  if (!grid) return;
  if (grid->highLight == 2) grid->repaintAll();
  focus_.take(this, e);
}

// dynamic_cast gives null for any other kind of widget, and the grid test gives null once the
// control is destroyed.
const FlexGrid* flexGridOfView(const QObject* view) {
  const auto* v = dynamic_cast<const FlexGridView*>(view);
  return v && v->grid ? v->grid->owner : nullptr;
}

// --- FlexGrid ----------------------------------------------------------------------

FlexGrid::FlexGrid(Container& parent, const std::string& name, int index)
    : Control(parent, name, index), d_(std::make_unique<Impl>()) {
  // The vectors are sized to the default 2 × 2 before the view exists, and textsReshaped gives
  // every column journal its first stamp. The view is parented to the container's client widget,
  // so Qt owns it.
  d_->owner = this;
  d_->cells.resize(static_cast<std::size_t>(d_->rows) * d_->cols);
  d_->colW.assign(static_cast<std::size_t>(d_->cols), -1);
  d_->rowH.assign(static_cast<std::size_t>(d_->rows), -1);
  d_->colAlign.assign(static_cast<std::size_t>(d_->cols), kAlignGeneral);
  d_->fixedAlign.assign(static_cast<std::size_t>(d_->cols), kAlignLeftCentre);
  d_->journal.resize(static_cast<std::size_t>(d_->cols));
  d_->textsReshaped();
  auto* view = new FlexGridView(parent.clientWidget());
  view->grid = d_.get();
  d_->view = view;
  attach(view);
  installFlexGridAccessible();
  Control::setBackColor(kWindowBackground);
  Control::setForeColor(kWindowText);
  // This schedules the first scroll-bar sync, which runs once the constructor and the caller's
  // setup have finished.
  d_->structureChanged();
}

FlexGrid::~FlexGrid() {
  // The view may outlive the control as a Qt child; once grid is null, all of its handlers and the
  // pending sync do nothing.
  if (d_->view) d_->view->grid = nullptr;
}

int FlexGrid::rows() const { return d_->rows; }
void FlexGrid::setRows(int n) { d_->resizeRows(n); }
int FlexGrid::cols() const { return d_->cols; }
void FlexGrid::setCols(int n) { d_->resizeCols(n); }
int FlexGrid::fixedRows() const { return d_->fixedRows; }
int FlexGrid::fixedCols() const { return d_->fixedCols; }

// n may equal rows, making every row a heading; the current cell is left where it is.
void FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > d_->rows)
    throw IndexError(d_->where("lignes fixes ") + std::to_string(n) + " hors de 0.." + std::to_string(d_->rows));
  d_->fixedRows = n;
  d_->structureChanged();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > d_->cols)
    throw IndexError(d_->where("colonnes fixes ") + std::to_string(n) + " hors de 0.." + std::to_string(d_->cols));
  d_->fixedCols = n;
  d_->structureChanged();
}

std::string FlexGrid::textMatrix(int r, int c) const { return d_->at(r, c).text; }

const std::string& FlexGrid::textRef(int r, int c) const { return d_->at(r, c).text; }

void FlexGrid::setTextMatrix(int r, int c, const std::string& text) {
  Cell& cell = d_->at(r, c);
  // Setting the same text returns early, so it takes no stamp, adds no journal entry and causes no
  // repaint.
  if (cell.text == text) return;
  cell.text = text;
  d_->journal[static_cast<std::size_t>(c)].changed(r);
  d_->repaintCell(r, c);
  flexGridCellChanged(d_->view.data(), r, c);
}

std::uint64_t FlexGrid::textRevision(int c) const {
  d_->checkCol(c);
  return d_->journal[static_cast<std::size_t>(c)].revision;
}

// Returns true with rows holding the rows changed after since, oldest first and possibly repeated;
// it returns true with rows empty when nothing changed. False means the ring no longer covers
// since, or since is unknown, and the caller must reread the whole column.
bool FlexGrid::textChangesSince(int c, std::uint64_t since, std::vector<int>& rows) const {
  d_->checkCol(c);
  const ColumnJournal& j = d_->journal[static_cast<std::size_t>(c)];
  rows.clear();
  if (since == j.revision) return true;
  if (since < j.known || since > j.revision) return false;
  // This is the ring slot of the oldest entry. Example: next 3 with count 32 gives 3, and next 3
  // with count 2 gives 1.
  const int first = (j.next - j.count + ColumnJournal::kSize) % ColumnJournal::kSize;
  for (int k = 0; k < j.count; ++k) {
    const std::size_t i = static_cast<std::size_t>((first + k) % ColumnJournal::kSize);
    if (j.stamps[i] > since) rows.push_back(j.rows[i]);
  }
  return true;
}

int FlexGrid::row() const { return d_->row; }
int FlexGrid::col() const { return d_->col; }

// Unlike a user move, this neither scrolls nor fires RowColChange, and it accepts heading rows.
void FlexGrid::setRow(int r) {
  d_->checkRow(r);
  const int old = d_->row;
  d_->row = r;
  if (old != r && d_->col < d_->cols) {
    if (old < d_->rows) d_->repaintCell(old, d_->col);
    d_->repaintCell(r, d_->col);
  }
}

void FlexGrid::setCol(int c) {
  d_->checkCol(c);
  const int old = d_->col;
  d_->col = c;
  if (old != c && d_->row < d_->rows) {
    if (old < d_->cols) d_->repaintCell(d_->row, old);
    d_->repaintCell(d_->row, c);
  }
}

std::string FlexGrid::text() const { return textMatrix(d_->row, d_->col); }
void FlexGrid::setText(const std::string& text) { setTextMatrix(d_->row, d_->col, text); }

// Every cell's text, colours and alignment return to their defaults, while sizes stay; since every
// text may change, all journals are reshaped.
void FlexGrid::clear() {
  for (Cell& cell : d_->cells) cell = Cell{};
  d_->textsReshaped();
  d_->repaintAll();
  flexGridTextsChanged(d_->view.data());
}

// An index of -1 or rows appends. Tab-separated fields fill columns from 0, fields past the last
// column are dropped, and missing fields leave cells empty; for example, "a\tb" in 3 columns gives
// "a", "b" and "".
void FlexGrid::addItem(const std::string& item, int index) {
  if (index == -1) index = d_->rows;
  if (index < 0 || index > d_->rows)
    throw IndexError(d_->where("ligne ") + std::to_string(index) + " hors de 0.." + std::to_string(d_->rows));
  d_->checkTotal(d_->rows + 1, d_->cols);
  const std::size_t cols = static_cast<std::size_t>(d_->cols);
  const std::size_t first = static_cast<std::size_t>(index) * cols;
  d_->cells.insert(d_->cells.begin() + static_cast<std::ptrdiff_t>(first), cols, Cell{});
  d_->rowH.insert(d_->rowH.begin() + index, -1);
  ++d_->rows;
  d_->textsReshaped();
  std::size_t start = 0;
  for (std::size_t c = 0; c < cols; ++c) {
    const std::size_t tab = item.find('\t', start);
    d_->cells[first + c].text = item.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  d_->structureChanged();
}

// Heading rows and the last scrollable row cannot be removed, so at least one scrollable row
// always remains.
void FlexGrid::removeItem(int r) {
  d_->checkRow(r);
  if (r < d_->fixedRows)
    throw IndexError(d_->where("impossible de supprimer la ligne fixe ") + std::to_string(r));
  if (d_->rows - d_->fixedRows <= 1)
    throw IndexError(d_->where("impossible de supprimer la dernière ligne non fixe"));
  const std::size_t cols = static_cast<std::size_t>(d_->cols);
  const auto first = d_->cells.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * cols);
  d_->cells.erase(first, first + static_cast<std::ptrdiff_t>(cols));
  d_->rowH.erase(d_->rowH.begin() + r);
  --d_->rows;
  d_->textsReshaped();
  d_->afterShrink();
}

// --- geometry ------------------------------------------------------------------------

double FlexGrid::colWidth(int c) const {
  d_->checkCol(c);
  const double w = d_->colW[static_cast<std::size_t>(c)];
  return w < 0 ? kDefaultColWidth : w;
}

// A column of -1 sets every column, and a negative or NaN width returns columns to the default.
void FlexGrid::setColWidth(int c, double twips) {
  if (c != -1) d_->checkCol(c);
  const double w = sizeOrDefault(twips);
  if (c == -1)
    std::fill(d_->colW.begin(), d_->colW.end(), w);
  else
    d_->colW[static_cast<std::size_t>(c)] = w;
  d_->structureChanged();
}

double FlexGrid::rowHeight(int r) const {
  d_->checkRow(r);
  const double h = d_->rowH[static_cast<std::size_t>(r)];
  if (h >= 0) return h;
  // A default row reports the font-based height in twips, so the edges are rebuilt first to bring
  // defaultRowPx up to date.
  d_->ensurePrefix();
  return pixelsToTwips(d_->defaultRowPx);
}

void FlexGrid::setRowHeight(int r, double twips) {
  if (r != -1) d_->checkRow(r);
  const double h = sizeOrDefault(twips);
  if (r == -1)
    std::fill(d_->rowH.begin(), d_->rowH.end(), h);
  else
    d_->rowH[static_cast<std::size_t>(r)] = h;
  d_->structureChanged();
}

// Positions are relative to the control's outer edge. A column scrolled out to the left gets a
// position left of the heading band, possibly negative.
double FlexGrid::colPos(int c) const {
  d_->checkCol(c);
  const FlexGridLayout g = d_->geometry();
  const double fw = d_->view ? d_->view->frameWidth() : 0;
  return pixelsToTwips(d_->colLeftPx(g, c) + fw);
}

double FlexGrid::rowPos(int r) const {
  d_->checkRow(r);
  const FlexGridLayout g = d_->geometry();
  const double fw = d_->view ? d_->view->frameWidth() : 0;
  return pixelsToTwips(d_->rowTopPx(g, r) + fw);
}

// Returns the effective, clamped position, which may differ from the one asked through setTopRow.
int FlexGrid::topRow() const { return d_->geometry().top; }
int FlexGrid::leftCol() const { return d_->geometry().left; }

// r must exist, but geometry clamps it into fixedRows..maxTop; for example, setTopRow(0) with one
// fixed row shows row 1 at the top.
void FlexGrid::setTopRow(int r) {
  d_->checkRow(r);
  d_->scrollTo(r, d_->leftReq);
}

void FlexGrid::setLeftCol(int c) {
  d_->checkCol(c);
  d_->scrollTo(d_->topReq, c);
}

bool FlexGrid::rowIsVisible(int r) const {
  d_->checkRow(r);
  return d_->rowShown(d_->geometry(), r);
}

bool FlexGrid::colIsVisible(int c) const {
  d_->checkCol(c);
  return d_->colShown(d_->geometry(), c);
}

int FlexGrid::mouseRow() const { return d_->mouseRow; }
int FlexGrid::mouseCol() const { return d_->mouseCol; }

// --- alignment ------------------------------------------------------------------------

int FlexGrid::colAlignment(int c) const {
  d_->checkCol(c);
  return d_->colAlign[static_cast<std::size_t>(c)];
}

// A column of -1 applies the alignment to every column; the repaint covers the whole grid because
// many cells may change.
void FlexGrid::setColAlignment(int c, int alignment) {
  if (c != -1) d_->checkCol(c);
  checkAlignment(alignment);
  if (c == -1)
    std::fill(d_->colAlign.begin(), d_->colAlign.end(), static_cast<std::int8_t>(alignment));
  else
    d_->colAlign[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(alignment);
  d_->repaintAll();
}

int FlexGrid::fixedAlignment(int c) const {
  d_->checkCol(c);
  return d_->fixedAlign[static_cast<std::size_t>(c)];
}

void FlexGrid::setFixedAlignment(int c, int alignment) {
  if (c != -1) d_->checkCol(c);
  checkAlignment(alignment);
  if (c == -1)
    std::fill(d_->fixedAlign.begin(), d_->fixedAlign.end(), static_cast<std::int8_t>(alignment));
  else
    d_->fixedAlign[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(alignment);
  d_->repaintAll();
}

int FlexGrid::cellAlignment(int r, int c) const {
  const Cell& cell = d_->at(r, c);
  if (cell.align >= 0) return cell.align;
  return d_->isFixed(r, c) ? d_->fixedAlign[static_cast<std::size_t>(c)] : d_->colAlign[static_cast<std::size_t>(c)];
}

// -1 clears the cell's own alignment, so the column or heading alignment applies again.
void FlexGrid::setCellAlignment(int r, int c, int alignment) {
  Cell& cell = d_->at(r, c);
  if (alignment != -1) checkAlignment(alignment);
  cell.align = static_cast<std::int8_t>(alignment);
  d_->repaintCell(r, c);
}

int FlexGrid::cellAlignment() const { return cellAlignment(d_->row, d_->col); }
void FlexGrid::setCellAlignment(int alignment) { setCellAlignment(d_->row, d_->col, alignment); }

// --- colours ----------------------------------------------------------------------------

Colour FlexGrid::cellBackColor(int r, int c) const {
  const Cell& cell = d_->at(r, c);
  if (cell.back != kNoColour) return cell.back;
  return d_->isFixed(r, c) ? d_->backFixed : backColor();
}

void FlexGrid::setCellBackColor(int r, int c, Colour colour) {
  Cell& cell = d_->at(r, c);
  if (cell.back == colour) return;
  cell.back = colour;
  d_->repaintCell(r, c);
}

Colour FlexGrid::cellBackColor() const { return cellBackColor(d_->row, d_->col); }
void FlexGrid::setCellBackColor(Colour colour) { setCellBackColor(d_->row, d_->col, colour); }

Colour FlexGrid::cellForeColor(int r, int c) const {
  const Cell& cell = d_->at(r, c);
  if (cell.fore != kNoColour) return cell.fore;
  return d_->isFixed(r, c) ? d_->foreFixed : foreColor();
}

void FlexGrid::setCellForeColor(int r, int c, Colour colour) {
  Cell& cell = d_->at(r, c);
  if (cell.fore == colour) return;
  cell.fore = colour;
  d_->repaintCell(r, c);
}

Colour FlexGrid::cellForeColor() const { return cellForeColor(d_->row, d_->col); }
void FlexGrid::setCellForeColor(Colour colour) { setCellForeColor(d_->row, d_->col, colour); }

// Setting the present colour returns early and causes no repaint.
void FlexGrid::setBackColor(Colour c) {
  if (c == backColor()) return;
  Control::setBackColor(c);
  d_->repaintAll();
}

void FlexGrid::setForeColor(Colour c) {
  Control::setForeColor(c);
  d_->repaintAll();
}

Colour FlexGrid::backColorFixed() const { return d_->backFixed; }
Colour FlexGrid::foreColorFixed() const { return d_->foreFixed; }
Colour FlexGrid::backColorBkg() const { return d_->backBkg; }
Colour FlexGrid::gridColor() const { return d_->gridColour; }
Colour FlexGrid::gridColorFixed() const { return d_->gridColourFixed; }

void FlexGrid::setBackColorFixed(Colour c) {
  d_->backFixed = c;
  d_->repaintAll();
}

void FlexGrid::setForeColorFixed(Colour c) {
  d_->foreFixed = c;
  d_->repaintAll();
}

void FlexGrid::setBackColorBkg(Colour c) {
  d_->backBkg = c;
  d_->repaintAll();
}

void FlexGrid::setGridColor(Colour c) {
  d_->gridColour = c;
  d_->repaintAll();
}

void FlexGrid::setGridColorFixed(Colour c) {
  d_->gridColourFixed = c;
  d_->repaintAll();
}

// --- appearance ---------------------------------------------------------------------------

int FlexGrid::gridLines() const { return d_->gridLines; }
int FlexGrid::gridLinesFixed() const { return d_->gridLinesFixed; }
int FlexGrid::scrollBars() const { return d_->scrollBars; }
int FlexGrid::highLight() const { return d_->highLight; }
bool FlexGrid::redraw() const { return d_->redraw; }

void FlexGrid::setGridLines(int style) {
  checkLineStyle(style);
  d_->gridLines = style;
  d_->repaintAll();
}

void FlexGrid::setGridLinesFixed(int style) {
  checkLineStyle(style);
  d_->gridLinesFixed = style;
  d_->repaintAll();
}

// The bars are synced at once rather than deferred, so a change takes effect before the call
// returns.
void FlexGrid::setScrollBars(int which) {
  if (which < 0 || which > 3)
    throw std::invalid_argument("barres de défilement " + std::to_string(which) + " non valide (0 à 3)");
  d_->scrollBars = which;
  d_->syncScrollBars();
  d_->repaintAll();
}

void FlexGrid::setHighLight(int mode) {
  if (mode < 0 || mode > 2)
    throw std::invalid_argument("surbrillance " + std::to_string(mode) + " non valide (0 à 2)");
  d_->highLight = mode;
  d_->repaintAll();
}

// Turning redraw on catches up with a scroll-bar sync and a full repaint; turning it off only
// stops later repaints.
void FlexGrid::setRedraw(bool on) {
  if (d_->redraw == on) return;
  d_->redraw = on;
  if (on) {
    d_->syncScrollBars();
    d_->repaintAll();
  }
}

}  // namespace platform
