// A minimal X client for the harness's own tests: a window titled "e2e probe" at the
// position and size given on the command line, filled with one colour. It reports what it
// receives on standard output, one line each, and paints a white 8x8 square where it is
// clicked, so a test can see both that input arrived and that capture reads it back.
//
//   e2e_probe_client X Y WIDTH HEIGHT

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_probe_client: cannot open the display\n");
        return 1;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned width = unsigned(std::atoi(argv[3]));
    const unsigned height = unsigned(std::atoi(argv[4]));
    const int screen = DefaultScreen(display);
    const unsigned long background = 0x336699;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width,
                                              height, 0, 0, background);

    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = int(width);
    hints.height = int(height);
    XSetWMNormalHints(display, window, &hints);
    const char* title = "e2e probe";
    XStoreName(display, window, title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), int(std::strlen(title)));
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &delete_window, 1);
    XSelectInput(display, window,
                 ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);

    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, 0xFFFFFF);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case MapNotify:
            std::printf("mapped\n");
            break;
        case ButtonPress:
            std::printf("press %d %d button %u\n", event.xbutton.x, event.xbutton.y,
                        event.xbutton.button);
            XFillRectangle(display, window, gc, event.xbutton.x, event.xbutton.y, 8, 8);
            break;
        case KeyPress: {
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            const char* name = XKeysymToString(key);
            std::printf("key %s\n", name ? name : "?");
            break;
        }
        case ClientMessage:
            if (Atom(event.xclient.data.l[0]) == delete_window) {
                std::printf("closing\n");
                XFreeGC(display, gc);
                XCloseDisplay(display);
                return 0;
            }
            break;
        default:
            break;
        }
        std::fflush(stdout);
    }
}
