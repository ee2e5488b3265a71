#pragma once

// The window system's names, declared only, for headers that need no more.

namespace ui {

struct Point;
struct Size;
struct Rect;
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

} // namespace ui
