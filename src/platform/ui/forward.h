#pragma once

// The window system's names, declared only, for headers that need no more.

namespace gdi {

struct Point;
struct Size;
struct Rect;

} // namespace gdi

namespace ui {

using gdi::Point;
using gdi::Rect;
using gdi::Size;
class Region;
class Damage;
class Event;
class MouseEvent;
class WheelEvent;
class KeyEvent;
class PaintEvent;
class FocusEvent;
class ResizeEvent;
class CloseEvent;
class ActivationEvent;
class Backend;
class HeadlessBackend;
class Window;
class TopLevelWindow;
class WindowSystem;
class MessageBox;
class MessageBoxObserver;
struct MessageBoxRecord;

} // namespace ui
