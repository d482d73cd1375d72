/*
 * Shows a markup tooltip, drawn as a rectangle or a balloon, for the tools registered on widgets.
 * CreateTipWindow installs an application-wide event filter, and it must run first: created_ gates
 * all relaying. The filter turns mouse and key input into RelayMouseMove and the hide calls, and
 * RelayMouseMove looks up the tool under the cursor. RequestTipShow and OnTipTimer run a state
 * machine (hidden, appearing, shown, disappearing) driven by the show, fade-in, auto-pop, fade-out
 * and animation timers. PrepareTipDisplay measures the text, places the window through
 * ChooseTipPlacement and BuildBalloonPath, and captures what lies behind it. RenderTip then
 * composes the picture that paintEvent copies.
 */
#include "QXToolTip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "AnyObject.h"

namespace {

// Timers of the event loop, by the tooltip's ids; window timers repeat until they are killed.
class QtTipTimers : public TipTimers {
public:
    explicit QtTipTimers(CQXToolTip* owner) : owner_(owner) {}
    // Each id gets one timer, created on first use and parented to the owner; starting it again
    // restarts the same timer with the new interval instead of adding a second one.
    void Start(int id, int milliseconds) override {
        QPointer<QTimer>& timer = timers_[id];
        if (!timer) {
            timer = new QTimer(owner_);
            // The id is captured by value, so every timeout reaches OnTipTimer with the id the
            // timer was started under.
            QObject::connect(timer, &QTimer::timeout, owner_, [owner = owner_, id] { owner->OnTipTimer(id); });
        }
        timer->start(milliseconds);
    }
    void Kill(int id) override {
        const auto it = timers_.find(id);
        if (it != timers_.end() && it->second) it->second->stop();
    }

private:
    CQXToolTip* owner_;
    std::map<int, QPointer<QTimer>> timers_;
};

// Directions keep the side in the high nibble (0 top, 16 bottom, 32 left, anything else right) and
// the anchor's spot along that edge in the low nibble.
bool AnchorOnTop(int d) { return d >= 0 && d <= 2; }
bool AnchorOnBottom(int d) { return d >= 16 && d <= 18; }
bool AnchorOnLeft(int d) { return d >= 32 && d <= 34; }
bool AnchorVertical(int d) { return AnchorOnTop(d) || AnchorOnBottom(d); }

QImage Filled(QSize size, COLORREF color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ToQColor(color));
    return image;
}

}  // namespace

// ---- placement --------------------------------------------------------------------------------

TipPlacement ChooseTipPlacement(int direction, QPoint cursor, QSize body, const Rect& screen,
                                int anchorHeight, int m) {
    static constexpr int kValid[] = {0, 1, 2, 16, 17, 18, 32, 33, 34, 48, 49, 50};
    // Any code outside the twelve valid values falls back to 16, the bottom side with the anchor
    // at its start.
    int d = std::find(std::begin(kValid), std::end(kValid), direction) != std::end(kValid) ? direction : 16;
    const int x = cursor.x(), y = cursor.y();
    // The anchor adds its height to the window only across the side it sits on: height for top or
    // bottom, width for left or right.
    const int W = body.width() + (AnchorVertical(d) ? 0 : anchorHeight);
    const int H = body.height() + (AnchorVertical(d) ? anchorHeight : 0);
    auto pastRight = [&](int v) { return v > screen.right; };
    auto pastLeft = [&](int v) { return v < screen.left; };
    auto pastBottom = [&](int v) { return v > screen.bottom; };
    auto pastTop = [&](int v) { return v < screen.top; };
    const int side = d & 0xF0;

    // Along the edge, horizontally.
    if (d == 0 || d == 16) {
        // Example: x=1000, W=200, m=16, screen.right=1023. Here x+W-m=1184 passes the right edge,
        // x-W+m=816 is inside the left edge, so d becomes 1 and the anchor moves to the far end,
        // making the body extend left of the cursor.
        if (pastRight(x + W - m)) d = pastLeft(x - W + m) ? (d | 2) : d + 1;
    } else if (d == 1 || d == 17) {
        if (pastLeft(x - W + m)) d = pastRight(x + W - m) ? (side | 2) : side;
    } else if (d == 2 || d == 18) {
        // A centred anchor moves to the start or the end when the cursor lies within m pixels of
        // the left or right screen edge.
        if (m >= x - screen.left) d = side;
        else if (m >= screen.right - x) d = side | 1;
    } else if (d >= 32 && d <= 34) {
        // With the anchor on the left, the body lies right of the cursor; if that passes the
        // screen, adding 16 moves it to the right side (48..50) so it opens leftward.
        if (pastRight(x + W)) d += 16;
    } else if (d >= 48 && d <= 50) {
        if (pastLeft(x - W)) d -= 16;
    }
    // Across, vertically.
    const int along = d & 0x0F;
    // After the horizontal step, d<=2 still means the anchor is on top and the body lies below the
    // cursor; if it passes the bottom, adding 16 puts the anchor on the bottom.
    if (d <= 2) {
        if (pastBottom(y + H)) d += 16;
    } else if (d <= 18) {
        if (pastTop(y - H)) d -= 16;
    } else if (along == 0) {
        // On the left or right sides the along step runs vertically, with the same rules as the
        // horizontal step above but against the top and bottom edges.
        if (pastBottom(y + H - m)) d = pastTop(y - H + m) ? (d | 2) : d + 1;
    } else if (along == 1) {
        if (pastTop(y - H + m)) d = pastBottom(y + H - m) ? ((d & 0xF0) | 2) : (d & 0xF0);
    } else {
        if (m >= y - screen.top) d = d & 0xF0;
        else if (m >= screen.bottom - y) d = (d & 0xF0) | 1;
    }

    TipPlacement p;
    p.direction = d;
    p.window = QSize(W, H);
    int ax = 0, ay = 0;
    const int a = d & 0x0F;
    if (AnchorVertical(d)) {
        // The anchor point is a position inside the window; the window is later placed so this
        // point lands on the cursor.
        ay = AnchorOnTop(d) ? 0 : H;
        if (a == 0) ax = m;
        else if (a == 1) ax = W - m;
        else {
            ax = W / 2;
            // A centred anchor is first put mid-edge; if the window would then cross only one
            // screen edge, ax is shifted so that edge of the window sits exactly on the screen
            // edge.
            const bool far = pastRight(x - ax + W), near = pastLeft(x - ax);
            if (far && !near) ax = x - (screen.right - W);
            else if (near && !far) ax = x - screen.left;
        }
        // Whatever was chosen, the window's left edge (x-ax) is held on screen by pulling the
        // anchor right.
        if ((a == 0 || a == 2) && pastLeft(x - ax)) ax = x - screen.left;
        // For an end anchor the window's right edge is x+W-ax; if that passes the screen, ax grows
        // so the right edge equals screen.right.
        if (a == 1 && pastRight(x + W - ax)) ax = x + W - screen.right;
    } else {
        ax = AnchorOnLeft(d) ? 0 : W;
        if (a == 0) ay = m;
        else if (a == 1) ay = H - m;
        else {
            ay = H / 2;
            const bool far = pastBottom(y - ay + H), near = pastTop(y - ay);
            if (far && !near) ay = y - (screen.bottom - H);
            else if (near && !far) ay = y - screen.top;
        }
        if ((a == 0 || a == 2) && pastTop(y - ay)) ay = y - screen.top;
        if (a == 1 && pastBottom(y + H - ay)) ay = y + H - screen.bottom;
    }
    p.anchor = QPoint(ax, ay);
    // The body rectangle starts at the origin and shifts only when the anchor strip lies before
    // it, on top or on the left.
    p.body = Rect(0, 0, body.width(), body.height());
    if (AnchorOnTop(d)) p.body.Offset(0, anchorHeight);
    if (AnchorOnLeft(d)) p.body.Offset(anchorHeight, 0);
    return p;
}

QPainterPath BuildBalloonPath(int d, QPoint anchor, QSize window, int cornerWidth,
                              int cornerHeight, int anchorWidth, int anchorHeight, int m) {
    // QRect's right and bottom are inclusive, hence the -1 when the anchor strip is cut off at the
    // bottom or right.
    QRect body(0, 0, window.width(), window.height());
    if (AnchorOnTop(d)) body.setTop(anchorHeight);
    else if (AnchorOnBottom(d)) body.setBottom(window.height() - anchorHeight - 1);
    else if (AnchorOnLeft(d)) body.setLeft(anchorHeight);
    else body.setRight(window.width() - anchorHeight - 1);
    // The region of a path holds the pixels left of and above its right and bottom lines, so
    // the body's path runs along the image's own edges: its frame is drawn on the last column
    // and row, not one past them.
    QPainterPath path;
    path.addRoundedRect(QRectF(body), cornerWidth / 2.0, cornerHeight / 2.0);
    // The rectangle style sets anchorWidth_ and anchorHeight_ to 0, so it gets no triangle, just
    // the rounded (or, with corner 0, square) body.
    if (anchorWidth > 0 && anchorHeight > 0) {
        const int a = d & 0x0F;
        const int size = AnchorVertical(d) ? window.width() : window.height();
        const int along = AnchorVertical(d) ? anchor.x() : anchor.y();
        // The triangle's base runs along the body edge: from m to m+anchorWidth for a start
        // anchor, mirrored from the far end for an end anchor, and centred on the anchor's own
        // position for a centred one. Example: balloon values 16 and 12 give a base from 16 to 28.
        int first = m, second = m + anchorWidth;
        if (a == 1) {
            first = size - m;
            second = size - m - anchorWidth;
        } else if (a == 2) {
            first = along - anchorWidth / 2;
            second = first + anchorWidth;
        }
        QPolygonF triangle;
        triangle << QPointF(anchor);
        // The base sits one pixel inside the body, so the triangle overlaps it and the union
        // yields one closed outline with no seam.
        if (AnchorOnTop(d)) triangle << QPointF(first, anchorHeight + 1) << QPointF(second, anchorHeight + 1);
        else if (AnchorOnBottom(d))
            triangle << QPointF(first, window.height() - anchorHeight - 1) << QPointF(second, window.height() - anchorHeight - 1);
        else if (AnchorOnLeft(d)) triangle << QPointF(anchorHeight + 1, first) << QPointF(anchorHeight + 1, second);
        else triangle << QPointF(window.width() - anchorHeight - 1, first) << QPointF(window.width() - anchorHeight - 1, second);
        QPainterPath anchorPath;
        anchorPath.addPolygon(triangle);
        anchorPath.closeSubpath();
        // The union is one path whose fill polygon later becomes the window mask and clip region.
        path = path.united(anchorPath);
    }
    return path;
}

QString ClipInfoText(const QString& text) {
    QString clipped = text;
    clipped.replace(QLatin1Char('<'), QLatin1Char('?'));
    // '<' becomes '?' so a value cannot open a markup tag. Text over 25 characters keeps its first
    // 21 plus " ...", which is exactly 25 again.
    if (clipped.size() > 25) clipped = clipped.left(21) + QStringLiteral(" ...");
    return clipped;
}

// ---- the window -------------------------------------------------------------------------------

CQXToolTip::CQXToolTip()
    : defaultStart_(markup::SystemColor(24)),
      defaultMiddle_(markup::SystemColor(24)),
      defaultEnd_(markup::SystemColor(24)),
      borderColor_(markup::SystemColor(23)),
      timers_(std::make_unique<QtTipTimers>(this)),
      cursorPos_([] { return QCursor::pos(); }),
      screenArea_([] {
          // The virtual geometry spans the whole desktop of the primary screen; the fixed 1024x768
          // area is used only when no screen is available.
          if (QScreen* screen = QGuiApplication::primaryScreen())
              return Rect::FromQRect(screen->virtualGeometry());
          return Rect(0, 0, 1024, 768);
      }) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    // Hover notices from the renderer redraw the visible tip at once, but only while
    // redrawOnNotice_ is set.
    renderer_.SetHoverNotice([this](int) {
        if (redrawOnNotice_ && isVisible()) {
            shown_ = RenderTip(0);
            update();
        }
    });
}

CQXToolTip::~CQXToolTip() {
    DestroyTipWindow();
}

// Later StartTimer and KillTimer calls all go to the object given here.
void CQXToolTip::SetTimers(std::unique_ptr<TipTimers> timers) {
    timers_ = std::move(timers);
}

void CQXToolTip::StartTimer(int id, int ms) { timers_->Start(id, ms); }
void CQXToolTip::KillTimer(int id) { timers_->Kill(id); }

bool CQXToolTip::CreateTipWindow(QWidget* parent, bool balloon) {
    parent_ = parent;
    // The tool-tip flags make the window frameless and always on top; with
    // WA_ShowWithoutActivating it never takes focus from the parent.
    setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    created_ = true;
    ApplyBalloonStyle(balloon);
    // One filter on the application sees the input of every widget, so tools need no event hookup
    // of their own.
    qApp->installEventFilter(this);
    KillTimer(kAnimationTimer);
    // The 100 ms animation timer repeats for as long as the window exists; its handler redraws
    // only when animations actually advanced.
    StartTimer(kAnimationTimer, 100);
    return true;
}

void CQXToolTip::ApplyBalloonStyle(bool balloon) {
    // Balloon: rounded 16 px corners, 12 px margins and a 12x16 anchor placed 16 px along the
    // edge. Rectangle: square corners, 3x1 margins and no anchor.
    cornerWidth_ = cornerHeight_ = balloon ? 16 : 0;
    marginX_ = balloon ? 12 : 3;
    marginY_ = balloon ? 12 : 1;
    anchorWidth_ = balloon ? 12 : 0;
    anchorHeight_ = balloon ? 16 : 0;
    anchorOffset_ = balloon ? 16 : 0;
}

void CQXToolTip::SetDefaultEffect(int effect, int granularity) {
    defaultEffect_ = static_cast<unsigned>(effect);
    defaultGranularity_ = static_cast<unsigned>(granularity);
}

void CQXToolTip::DestroyTipWindow() {
    // Guarded by created_, so repeated calls and the destructor's call after an explicit destroy
    // do nothing.
    if (!created_) return;
    HideTipNow();
    KillTimer(kAnimationTimer);
    qApp->removeEventFilter(this);
    created_ = false;
}

// ---- tools ------------------------------------------------------------------------------------

void CQXToolTip::AddTipTool(QWidget* window, const QString& text, const Rect* rect,
                            unsigned userValue) {
    // A null window is ignored. A null rect is stored as an empty Rect, which the lookup treats as
    // the whole window.
    if (!window) return;
    TipTool tool;
    tool.rect = rect ? *rect : Rect();
    tool.text = text;
    tool.userValue = userValue;
    // Moves within the tool must reach the event filter.
    window->setMouseTracking(true);
    StoreTipTool(window, tool);
}

void CQXToolTip::AddTipToolWithIcon(QWidget* window, const QString& text, int iconId,
                                    QSize iconSize, const Rect* rect, unsigned userValue) {
    // The text is placed unescaped into a two-cell table whose first cell holds the icon at the
    // given size.
    AddTipTool(window,
               QStringLiteral("<table><tr><td><icon idres=%1 width=%2 height=%3></td><td>%4</td></tr></table>")
                   .arg(iconId).arg(iconSize.width()).arg(iconSize.height()).arg(text),
               rect, userValue);
}

void CQXToolTip::StoreTipTool(QWidget* window, const TipTool& tool) {
    auto it = tools_.find(window);
    // A missing entry, or one whose stored window is null, is replaced by a fresh entry holding
    // only this tool.
    if (it == tools_.end() || !it->second.window) {
        tools_[window] = ToolEntry{window, {tool}};
        return;
    }
    for (TipTool& stored : it->second.tools) {
        // A tool with the same rect as a stored one replaces it, so each rect holds at most one
        // tool per window.
        if (stored.rect == tool.rect) {
            stored = tool;
            return;
        }
    }
    it->second.tools.push_back(tool);
}

const std::vector<TipTool>* CQXToolTip::ToolsOf(QWidget* window) const {
    const auto it = tools_.find(window);
    return it == tools_.end() || !it->second.window ? nullptr : &it->second.tools;
}

bool CQXToolTip::FindToolInWindow(QWidget* window, QPoint screen, TipTool* tool) const {
    const std::vector<TipTool>* tools = ToolsOf(window);
    if (!tools || tools->empty()) return false;
    // A single whole-window tool matches at once, without mapping the point or checking that it
    // lies in the window.
    if (tools->size() == 1 && tools->front().rect.IsEmpty()) {
        if (tool) *tool = tools->front();
        return true;
    }
    QPoint local = window->mapFromGlobal(screen);
    // Tools of a scrolled view are placed in its content, not in its visible part.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(window)) {
        // The viewport position plus both scroll bar values gives the point in content
        // coordinates.
        local = view->viewport()->mapFromGlobal(screen) +
                QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    }
    // Tools are tried in the order they were added, and the first hit wins.
    for (const TipTool& t : *tools) {
        const bool inside = t.rect.IsEmpty() ? window->rect().contains(local) : t.rect.Contains(local);
        if (inside) {
            if (tool) *tool = t;
            return true;
        }
    }
    return false;
}

QWidget* CQXToolTip::FindToolWindowAt(QPoint screen, TipTool* tool, bool requireTool) const {
    QWidget* under = QApplication::widgetAt(screen);
    // Outside the balloon's shape the tip's window is not there: what lies below it counts.
    if (under == this && parent_) {
        // childAt searches the parent's top-level window, so the point can be resolved to the
        // widget below the tip.
        QWidget* main = parent_->window();
        under = main->childAt(main->mapFromGlobal(screen));
    }
    // Top-level widgets have no parent widget and never count as tool windows, nor does the tip
    // itself.
    if (!under || under == this || !under->parentWidget()) return nullptr;
    // The parts of a combo box count as the combo box, a view's visible part as the view.
    QWidget* candidate = under;
    QWidget* owner = under->parentWidget();
    if (qobject_cast<QComboBox*>(owner)) candidate = owner;
    else if (auto* view = qobject_cast<QAbstractScrollArea*>(owner); view && view->viewport() == under)
        candidate = view;
    // Disabled widgets are skipped only when a tool is required; the window-information mode still
    // reports them.
    if (requireTool && !candidate->isEnabled()) return nullptr;
    const bool found = FindToolInWindow(candidate, screen, tool);
    // Without requireTool the candidate is returned even when it has no tool, which is what the
    // window-information table needs.
    return (found || !requireTool) ? candidate : nullptr;
}

// ---- relaying ---------------------------------------------------------------------------------

bool CQXToolTip::IsCursorOverTip(QPoint screen) const {
    // The mask is in window coordinates, hence screen minus pos(); an empty mask means the whole
    // geometry counts.
    return isVisible() && geometry().contains(screen) &&
           (mask().isEmpty() || mask().contains(screen - pos()));
}

void CQXToolTip::ForgetShownTool() {
    shownWindow_ = nullptr;
    shownTool_.rect = Rect();
}

void CQXToolTip::RelayMouseMove(QPoint screen) {
    // Repeated positions are dropped. lastPos_ also tells the show timer later whether the cursor
    // has stayed put.
    if (!created_ || screen == lastPos_) return;
    lastPos_ = screen;
    // In window-information mode every move rebuilds the description, anchors it to the tip itself
    // and asks for a delayed show.
    if (windowInfoMode_) {
        TipTool tool;
        tool.text = BuildWindowInfoMarkup(screen);
        ForgetShownTool();
        RequestTipShow(this, tool, true);
        return;
    }
    // Over the visible tip, a non-tracking tool either keeps its tip up by restarting auto-pop or
    // starts hiding it.
    if (IsCursorOverTip(screen) && !(shownTool_.behaviour & kTipTrack)) {
        if (shownTool_.behaviour & kTipKeepOnTip) StartAutoPopTimer();
        else BeginHideTip();
        return;
    }
    TipTool tool;
    QWidget* window = FindToolWindowAt(screen, &tool, true);
    // No tool under the cursor: any pending delayed show is cancelled and the shown tip starts
    // hiding.
    if (!window) {
        ForgetShownTool();
        KillTimer(kShowTimer);
        BeginHideTip();
        return;
    }
    // The same tool as the one shown decides by its behaviour bits: tracking moves the tip,
    // keep-in-tool restarts auto-pop, and without kTipMultiple the tip hides and stays down while
    // the cursor remains in that tool.
    if (window == shownWindow_ && tool.rect == shownTool_.rect) {
        if (shownTool_.behaviour & kTipTrack) {
            StartAutoPopTimer();
            MoveTipWithCursor(screen);
            return;
        }
        if (shownTool_.behaviour & kTipKeepInTool) {
            StartAutoPopTimer();
            return;
        }
        if (!(shownTool_.behaviour & kTipMultiple)) {
            BeginHideTip();
            return;
        }
    }
    RequestTipShow(window, tool, true);
}

void CQXToolTip::RelayLeftButtonDown(QPoint screen) {
    if (!created_) return;
    // A click on the tip is passed to the renderer's hot areas in window coordinates before the
    // tip hides.
    if (IsCursorOverTip(screen)) renderer_.ClickHotArea(screen - pos());
    HideTipNow();
}

void CQXToolTip::OnActivateApp(bool active) {
    if (!active) HideTipNow();
}

bool CQXToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (!created_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationDeactivate) {
        OnActivateApp(false);
        return false;
    }
    // Only input events are looked at: other events (a deferred delete, say) also reach objects
    // whose widget part is already destroyed, where even a cast is undefined.
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    QWidget* widget = AnyObjectAsWidget(watched);
    // Only the tip itself and widgets in the same top-level window as parent_ are relayed; the
    // filter returns false everywhere so events still reach their targets.
    if (!widget || !parent_ || (widget != this && widget->window() != parent_->window())) return false;
    switch (type) {
    case QEvent::MouseMove:
        RelayMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
        // These events carry no global position used here, so the current cursor position is read
        // instead.
        RelayMouseMove(cursorPos_());
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any button but the left one hides the tip without a click on a hot area.
        if (mouse->button() == Qt::LeftButton) RelayLeftButtonDown(mouse->globalPosition().toPoint());
        else HideTipNow();
        break;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        HideTipNow();
        break;
    default:
        break;
    }
    return false;
}

// ---- showing and hiding -----------------------------------------------------------------------

void CQXToolTip::RequestTipShow(QWidget* window, const TipTool& tool, bool delay) {
    // The flag is cleared first so that a synchronous fade-out below cannot start an older pending
    // request.
    pendingShow_ = false;
    if (state_ == kAppearing || state_ == kShown) {
        KillTimer(kFadeInTimer);
        // Going through the hide handler fades the tip out, or, with fading off, hides it at once
        // and leaves the state kHidden.
        OnTipTimer(kHideTimer);
    }
    requestedWindow_ = window;
    requestedTool_ = tool;
    // While the old tip is still fading out, the request is parked; the end of the fade-out starts
    // it, with or without the initial delay.
    if (state_ != kHidden) {
        pendingShow_ = true;
        pendingShowDelayed_ = delay && initialDelay_ != 0;
        return;
    }
    // An initialDelay_ of 0 shows at once even when a delay was asked for.
    if (delay && initialDelay_ != 0) StartTimer(kShowTimer, initialDelay_);
    else OnTipTimer(kShowTimer);
}

void CQXToolTip::MoveTipWithCursor(QPoint cursor) {
    // The window's top-left corner, not its anchor point, is put at the cursor.
    move(cursor);
}

void CQXToolTip::BeginHideTip() {
    // Only an appearing or shown tip starts hiding; a hidden or already disappearing one is left
    // alone.
    if (state_ == kAppearing) {
        KillTimer(kFadeInTimer);
        OnTipTimer(kHideTimer);
    } else if (state_ == kShown) {
        OnTipTimer(kHideTimer);
    }
}

void CQXToolTip::HideTipNow() {
    // Hides at once with no fade; every timer but the animation timer stops.
    state_ = kHidden;
    for (int id : {kShowTimer, kHideTimer, kFadeInTimer, kFadeOutTimer}) KillTimer(id);
    if (isVisible()) {
        // Forgetting a kTipMultiple tool lets the same tool show again on the next move.
        if (shownTool_.behaviour & kTipMultiple) ForgetShownTool();
        hide();
    }
}

void CQXToolTip::StartAutoPopTimer() {
    // An autoPopTime_ of 0, or a tool with kTipNoAutoHide, means the tip stays until something
    // else hides it; a new start restarts the countdown.
    if (autoPopTime_ != 0 && !(shownTool_.behaviour & kTipNoAutoHide)) StartTimer(kHideTimer, autoPopTime_);
}

void CQXToolTip::OnTipTimer(int id) {
    switch (id) {
    case kShowTimer:
        // Window timers repeat, so each one-shot step kills its timer first.
        KillTimer(kShowTimer);
        // If the cursor moved since the last relayed position, the show is dropped and any tip
        // starts hiding.
        if (cursorPos_() != lastPos_) {
            BeginHideTip();
            return;
        }
        if (state_ != kHidden) return;
        state_ = kAppearing;
        PrepareTipDisplay(lastPos_);
        // With fading on, the state stays kAppearing and PrepareTipDisplay has already set
        // transparency_ to 100; otherwise the tip is fully shown at once.
        if (fadeInEnabled_ && fadeInStep_ != 0) {
            StartTimer(kFadeInTimer, fadeInStep_);
        } else {
            state_ = kShown;
            if (autoPopTime_ != 0 && !(requestedTool_.behaviour & kTipNoAutoHide))
                StartTimer(kHideTimer, autoPopTime_);
        }
        break;
    case kHideTimer:
        // The show and fade-in timers are stopped too, so a half-shown tip cannot finish appearing
        // while it disappears.
        for (int t : {kShowTimer, kFadeInTimer, kHideTimer}) KillTimer(t);
        if (state_ == kDisappearing) return;
        state_ = kDisappearing;
        if (fadeOutEnabled_ && fadeOutStep_ != 0) {
            StartTimer(kFadeOutTimer, fadeOutStep_);
        } else {
            // Without a fade-out, setting 100 makes the single fade-out step below hide the window
            // at once.
            transparency_ = 100;
            OnTipTimer(kFadeOutTimer);
        }
        break;
    case kFadeInTimer:
        // Each step lowers transparency by 20 without going below 0. Example with a tool
        // transparency of 30: 100, 80, 60, 40, then 20, which is clamped up to 30 and ends the
        // fade.
        transparency_ = transparency_ <= 20 ? 0 : transparency_ - 20;
        if (transparency_ <= static_cast<int>(shownTool_.transparency)) {
            transparency_ = static_cast<int>(shownTool_.transparency);
            KillTimer(kFadeInTimer);
            state_ = kShown;
            StartAutoPopTimer();
        }
        shown_ = RenderTip(transparency_);
        update();
        break;
    case kFadeOutTimer:
        // Each step raises transparency by 20, and any value of 80 or more jumps to 100. Example
        // from 30: 50, 70, 90, then 100 hides.
        transparency_ = transparency_ >= 80 ? 100 : transparency_ + 20;
        if (transparency_ < 100) {
            shown_ = RenderTip(transparency_);
            update();
            break;
        }
        KillTimer(kFadeOutTimer);
        if (shownTool_.behaviour & kTipMultiple) ForgetShownTool();
        hide();
        state_ = kHidden;
        // A request parked by RequestTipShow during the fade starts here, now that the state is
        // kHidden.
        if (pendingShow_) {
            pendingShow_ = false;
            if (pendingShowDelayed_) StartTimer(kShowTimer, initialDelay_);
            else OnTipTimer(kShowTimer);
        }
        break;
    case kAnimationTimer:
        // Animations are only redrawn on a fully shown, visible tip, at its current transparency.
        if (isVisible() && state_ == kShown && renderer_.AdvanceAnimations()) {
            shown_ = RenderTip(transparency_);
            update();
        }
        break;
    default:
        break;
    }
}

// ---- preparing and painting -------------------------------------------------------------------

void CQXToolTip::PrepareTipDisplay(QPoint cursor) {
    TipTool& tool = requestedTool_;
    // Each field whose mask bit is clear takes the tip-wide default; this writes into
    // requestedTool_, which is later copied to shownTool_.
    if (!(tool.mask & kTipStyle)) tool.style = defaultStyle_;
    if (!(tool.mask & kTipEffect)) {
        tool.effect = defaultEffect_;
        tool.granularity = defaultGranularity_;
    }
    if (!(tool.mask & kTipColors)) {
        tool.startColor = defaultStart_;
        tool.middleColor = defaultMiddle_;
        tool.endColor = defaultEnd_;
    }
    if (!(tool.mask & kTipDirection)) tool.direction = defaultDirection_;
    if (!(tool.mask & kTipBehaviour)) tool.behaviour = defaultBehaviour_;
    if (!(tool.mask & kTipTransparency)) tool.transparency = defaultTransparency_;
    // An empty text stops after the defaults, and no window is shown.
    if (tool.text.isEmpty()) return;

    // A 1x1 image supplies a painting surface for measuring only.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QSize size;
    {
        Dc dc(&scratch);
        DcMarkupSurface surface(dc);
        size = renderer_.MeasureMarkup(surface, tool.text);
    }
    // Example: text 100x20 with balloon margins 12 gives a 124x44 body; a top or bottom anchor of
    // 16 then makes the window 124x60.
    const QSize body(size.width() + 2 * marginX_, size.height() + 2 * marginY_);
    placement_ = ChooseTipPlacement(static_cast<int>(tool.direction), cursor, body, screenArea_(),
                                    anchorHeight_, anchorOffset_);
    textRect_ = Rect(placement_.body.left + marginX_, placement_.body.top + marginY_,
                     placement_.body.left + marginX_ + size.width(),
                     placement_.body.top + marginY_ + size.height());
    // The path becomes an integer polygon region that serves as the window mask, the blend clip
    // and the border shape.
    balloon_ = QRegion(BuildBalloonPath(placement_.direction, placement_.anchor, placement_.window,
                                        cornerWidth_, cornerHeight_, anchorWidth_, anchorHeight_,
                                        anchorOffset_)
                           .toFillPolygon()
                           .toPolygon());

    // The balloon's fill, once per showing; the anchor repeats the body's edge line.
    const QSize window = placement_.window;
    background_ = Filled(window, tool.startColor);
    {
        Dc dc(&background_);
        CEffectPainter& painter = renderer_.EffectPainter();
        const Rect& b = placement_.body;
        painter.FillEffect(dc, static_cast<int>(tool.effect), b, tool.startColor,
                           tool.middleColor, tool.endColor, static_cast<int>(tool.granularity), 5);
        // The source is copied before tiling because the painter writes into background_ itself.
        const QImage source = background_.copy();
        const int d = placement_.direction;
        // The anchor strip is filled by tiling the one-pixel line just inside the body's edge, so
        // the triangle continues the body's fill.
        if (AnchorOnTop(d)) painter.TileBitmap(dc, 0, 0, window.width(), b.top, source, 0, b.top + 1, window.width(), 1);
        else if (AnchorOnBottom(d)) painter.TileBitmap(dc, 0, b.bottom, window.width(), window.height() - b.bottom, source, 0, b.bottom - 1, window.width(), 1);
        else if (AnchorOnLeft(d)) painter.TileBitmap(dc, 0, 0, b.left, window.height(), source, b.left + 1, 0, 1, window.height());
        else painter.TileBitmap(dc, b.right, 0, window.width() - b.right, window.height(), source, b.right - 1, 0, 1, window.height());
    }
    // With fading on, the tip starts fully transparent (100) and fades in toward the tool's own
    // value.
    transparency_ = (fadeInEnabled_ && fadeInStep_ != 0) ? 100 : static_cast<int>(tool.transparency);

    QRegion region = balloon_;
    QSize full = window;
    if (shadowDx_ != 0 || shadowDy_ != 0) {
        // The shadow enlarges both the shape and the window by its offset, so the offset copy of
        // the balloon fits inside.
        region = region.united(region.translated(shadowDx_, shadowDy_));
        full += QSize(shadowDx_, shadowDy_);
    }
    // Subtracting the anchor puts the anchor point exactly on the cursor.
    const QPoint topLeft = cursor - placement_.anchor;

    // What lies behind the tip: the parent window's own picture where it reaches, the dialog
    // colour elsewhere.
    behind_ = Filled(full, GetSysColor(SysColor::ButtonFace));
    if (parent_) {
        QWidget* main = parent_->window();
        const QRect mainRect(main->mapToGlobal(QPoint(0, 0)), main->size());
        const QRect under = mainRect.intersected(QRect(topLeft, full));
        if (!under.isEmpty() && main->isVisible()) {
            QPainter p(&behind_);
            // The grab runs before show(), so the picture of what is behind never contains the tip
            // itself.
            p.drawPixmap(under.topLeft() - topLeft,
                         main->grab(QRect(under.topLeft() - mainRect.topLeft(), under.size())));
        }
    }

    // The mask, geometry and shown tool are all set before show(), so the first paint already uses
    // the new picture.
    setMask(region);
    setGeometry(QRect(topLeft, full));
    shownWindow_ = requestedWindow_;
    shownTool_ = requestedTool_;
    shown_ = RenderTip(transparency_);
    show();
    raise();
    update();
}

QImage CQXToolTip::RenderTip(int transparency) {
    // Before the first PrepareTipDisplay both images are null and an empty image is returned.
    if (background_.isNull() || behind_.isNull()) return {};
    const int t = std::clamp(transparency, 0, 100);
    QImage tip = background_.copy();
    {
        Dc dc(&tip);
        DcMarkupSurface surface(dc);
        renderer_.DrawMarkup(surface, textRect_);
        // The border is drawn into the tip image, so it fades together with the body.
        if (borderWidth_ > 0 && borderHeight_ > 0) DrawTipBorder(dc.Painter(), balloon_);
    }
    QImage result = behind_.copy();
    Dc dc(&result);
    CEffectPainter& painter = renderer_.EffectPainter();
    if (shadowDx_ != 0 || shadowDy_ != 0) {
        // Example: shadowDarkness_ 50 gives c=128, a mid grey for the shadow.
        const int c = MulDiv(255, 100 - shadowDarkness_, 100);
        // The grey moves toward white as transparency rises: with c=128 and t=50,
        // g=128+127*50/100=191; at t=100 it is white.
        const int g = c + (255 - c) * t / 100;
        // The mask is white outside the balloon and grey g inside it.
        QImage mask = Filled(tip.size(), RGB(255, 255, 255));
        {
            QPainter p(&mask);
            p.setClipRegion(balloon_);
            p.fillRect(mask.rect(), QColor(g, g, g));
        }
        painter.DrawShadow(dc, shadowDx_, shadowDy_, tip.width(), tip.height(), mask, softShadow_,
                           shadowBlurX_, shadowBlurY_);
    }
    dc.Painter().setClipRegion(balloon_);
    // Translucency is drawn rather than asked of the window: the tip is blended at opacity 100-t
    // over the captured picture, clipped to the balloon.
    painter.BlendBitmap(dc, 0, 0, tip.width(), tip.height(), tip, 0, 0, 100 - t);
    return result;
}

void CQXToolTip::DrawTipBorder(QPainter& painter, const QRegion& region) {
    // The pixels of the region whose neighbour a border's width or height away lies outside.
    const QRegion inner = region & region.translated(borderWidth_, 0) &
                          region.translated(-borderWidth_, 0) & region.translated(0, borderHeight_) &
                          region.translated(0, -borderHeight_);
    // The frame is about borderWidth_ wide on the left and right edges and borderHeight_ on the
    // top and bottom, and it follows the anchor and the rounded corners.
    const QRegion frame = region - inner;
    painter.save();
    painter.setClipRegion(frame);
    painter.fillRect(frame.boundingRect(), ToQColor(borderColor_));
    painter.restore();
}

void CQXToolTip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // All composing happens in RenderTip; painting only copies the latest picture.
    p.drawImage(0, 0, shown_);
}

void CQXToolTip::mouseMoveEvent(QMouseEvent* event) {
    const QPoint local = event->position().toPoint();
    // Mouse tracking, set in the constructor, delivers moves over the tip without a button held,
    // so the cursor becomes a hand over hot areas.
    setCursor(renderer_.TrackHotArea(local) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---- window information -----------------------------------------------------------------------

QString CQXToolTip::BuildWindowInfoMarkup(QPoint screen) {
    // Both cells go through ClipInfoText, so every label and value is at most 25 characters and
    // cannot open a tag.
    auto row = [](const QString& label, const QString& value) {
        return QStringLiteral("<tr><td width=70 bgcolor=buttonface>%1</td><td width=130 bgcolor=window>%2</td></tr>")
            .arg(ClipInfoText(label), ClipInfoText(value));
    };
    // Prints eight uppercase hex digits after a lowercase "0x"; a null owner prints as 0x00000000.
    auto hex = [](quintptr v) { return QStringLiteral("0x%1").arg(static_cast<unsigned>(v), 8, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")); };
    // The lookup here does not require a tool, so any widget under the cursor is described.
    QWidget* window = FindToolWindowAt(screen, nullptr, false);
    QWidget* owner = window ? window->parentWidget() : nullptr;
    QString m = QStringLiteral("<table><tr><td><font color=darkblue>Window</font><table border=1>");
    if (window) {
        const QRect r(window->mapToGlobal(QPoint(0, 0)), window->size());
        m += row(QStringLiteral("Class name"), QString::fromLatin1(window->metaObject()->className()).left(127));
        m += row(QStringLiteral("Title"), window->windowTitle().left(127));
        m += row(QStringLiteral("Handle"), hex(reinterpret_cast<quintptr>(window)));
        // Read from the dynamic "controlId" property; a widget without one shows 0.
        m += row(QStringLiteral("Control ID"), QString::number(window->property("controlId").toInt()));
        m += row(QStringLiteral("Styles"), hex(static_cast<quintptr>(window->windowFlags())));
        // QRect's right and bottom are inclusive, so adding 1 prints the exclusive far edges.
        m += row(QStringLiteral("RECT"), QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1));
        m += row(QStringLiteral("Width"), QString::number(r.width()));
        m += row(QStringLiteral("Height"), QString::number(r.height()));
        // The lookup runs again, this time requiring a tool, to report whether this widget would
        // show one.
        m += row(QStringLiteral("Has Tooltip"), FindToolWindowAt(screen, nullptr, true) ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    m += QStringLiteral("</table></td><td><font color=darkblue>Window Owner</font><table border=1>");
    m += row(QStringLiteral("Class name"), owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("N/A"));
    m += row(QStringLiteral("Title"), owner ? owner->windowTitle() : QStringLiteral("N/A"));
    m += row(QStringLiteral("Handle"), hex(reinterpret_cast<quintptr>(owner)));
    m += QStringLiteral("</table><br><font color=darkblue>Mouse Cursor</font><table border=1>");
    m += row(QStringLiteral("X"), QString::number(screen.x()));
    m += row(QStringLiteral("Y"), QString::number(screen.y()));
    m += QStringLiteral("</table></td></tr></table>");
    return m;
}
