"""Presses a key or clicks on an X display, as a person would (XTEST).

x_input.py DISPLAY key KEYSYM       presses and releases the key (e.g. F12, Escape)
x_input.py DISPLAY click X Y        moves the pointer to (X, Y) of the screen and
                                    clicks the left button there
"""
import ctypes
import ctypes.util
import sys
import time


def library(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f'x_input: no lib{name} (tools/setup.sh installs it)')
    return ctypes.CDLL(path)


def main():
    display_name, action, *args = sys.argv[1:]
    x11, xtst = library('X11'), library('Xtst')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        sys.exit(f'x_input: cannot open display {display_name}')

    def step(send):
        send()
        x11.XFlush(display)
        time.sleep(0.1)

    if action == 'key':
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(args[0].encode()))
        if not code:
            sys.exit(f'x_input: no key {args[0]}')
        step(lambda: xtst.XTestFakeKeyEvent(display, code, 1, 0))
        step(lambda: xtst.XTestFakeKeyEvent(display, code, 0, 0))
    elif action == 'click':
        x, y = int(args[0]), int(args[1])
        step(lambda: xtst.XTestFakeMotionEvent(display, -1, x, y, 0))
        step(lambda: xtst.XTestFakeButtonEvent(display, 1, 1, 0))
        step(lambda: xtst.XTestFakeButtonEvent(display, 1, 0, 0))
    else:
        sys.exit(f'x_input: unknown action {action}')
    x11.XCloseDisplay(display)


main()
