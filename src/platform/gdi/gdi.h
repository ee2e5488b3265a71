#pragma once

// The graphics interface the program and the layers above draw through: device contexts,
// 1-bit and colour bitmaps, brushes, fonts and bit-block transfers with every ternary raster
// operation. Names, parameter order and failure values follow the platform this stands in for:
// a call that fails returns 0, NULL, FALSE or CLR_INVALID and changes nothing.
//
// Ownership: every object made by a Create... call is owned by the caller until it is given
// back with DeleteDC or DeleteObject. Stock objects are never owned and never deleted.
// Handles are checked: a stale handle, or one of the wrong kind, makes the call fail.
//
// Coordinates are logical: a context's origin (SetViewportOrgEx) is added to them, then they
// are clipped to the context's clip rectangle and to its selected bitmap. Rectangles leave out
// their right and bottom edges.
//
// Colours onto a 1-bit bitmap (brushes, SetPixel, text, ellipses, SetDIBits) become white when
// nearer white than black, that is when r + g + b > 382; only transfers from colour bitmaps
// use the source context's background colour instead (see BitBlt).
//
// Everything runs on one thread; nothing here locks.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using COLORREF = DWORD; // 0x00BBGGRR

struct HGDIOBJ__;
struct HDC__;
using HGDIOBJ = HGDIOBJ__*;
using HDC = HDC__*;
// Bitmaps, brushes and fonts are all GDI objects; their handles convert to HGDIOBJ.
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return BYTE((c >> 16) & 0xFF);
}

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Raster operation codes: bits 16 to 23 are the truth table over the brush P (0xF0),
// the source S (0xCC) and the destination D (0xAA).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD DSPDxax = 0x00E20746;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int SYSTEM_FONT = 13; // the font a context starts with: the default face

// Background modes for text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetCurrentObject kinds.
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;

// Device contexts.
// NULL: compatible with the screen. A memory context starts with a 1x1 1-bit bitmap of its own
// (SelectObject hands it out and takes it back; it is deleted with the context and can be
// selected nowhere else), text colour black, background white, OPAQUE, the WHITE_BRUSH and
// SYSTEM_FONT stock objects, origin (0, 0) and no clip.
HDC CreateCompatibleDC(HDC);
BOOL DeleteDC(HDC); // releases the context, not the objects selected into it
// Returns the previous object of that kind, NULL on failure: a bitmap fails while another
// context holds it in its current or a saved state.
HGDIOBJ SelectObject(HDC, HGDIOBJ);
HGDIOBJ GetCurrentObject(HDC, UINT kind);
// SaveDC keeps the selected objects, colours, mode, origin and clip; gdi::SavedState
// (saved_state.h) pairs SaveDC and RestoreDC for a scope.
int SaveDC(HDC);                // returns the new depth, 0 on failure
BOOL RestoreDC(HDC, int depth); // negative: relative to the current depth
BOOL SetViewportOrgEx(HDC, int x, int y, POINT* previous);
// FALSE, writing nothing, for a null point.
BOOL GetViewportOrgEx(HDC, POINT* origin);
// Logical coordinates, made device ones with the origin of the moment: a later origin does not
// move the clip.
int IntersectClipRect(HDC, int left, int top, int right, int bottom); // 0 on failure, else 1
// What drawing can touch, the clip within the bitmap, in logical coordinates. Returns
// NULLREGION when that is nothing, SIMPLEREGION otherwise, and ERROR for a dead context.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
int GetClipBox(HDC, RECT*);
COLORREF SetBkColor(HDC, COLORREF); // returns the previous colour
COLORREF GetBkColor(HDC);
COLORREF SetTextColor(HDC, COLORREF); // returns the previous colour
COLORREF GetTextColor(HDC);
int SetBkMode(HDC, int mode); // returns the previous mode, 0 on failure
int GetBkMode(HDC);

// Bitmaps. CreateBitmap takes 1 plane and 1 or 32 bits per pixel; rows of initial bits are
// padded to an even number of bytes. 32-bit pixels are 0x00RRGGBB words (the top byte is
// dropped). Pixels start black when no bits are given. A zero width or height gives a 1x1
// 1-bit bitmap, as the platform does, but one the caller owns and deletes like any other.
// Negative sizes, sides over 2^24 and bitmaps over 1 GiB fail.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC, int width, int height); // the format of the DC's bitmap
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};
// A BITMAP for bitmaps (bmBits is NULL: see gdi::bitmap_pixels), the LOGFONT it was made from
// for fonts; nothing for brushes. With no `out`, the size it needs. Bytes written, 0 on failure.
int GetObject(HGDIOBJ, int size, void* out);

// Device-independent pixel data in and out: 1, 24 or 32 bits per pixel, rows padded to four
// bytes, bottom-up for a positive biHeight and top-down for a negative one. Only whole
// bitmaps are transferred: start 0, lines equal to the bitmap's height. The context is not
// used. 1-bit data goes through its colour table; GetDIBits writes black and white as the
// table of 1-bit data, and with no bits fills in the header with the bitmap's own size and
// format (1 or 32 bits) instead.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2]; // the colour table of 1-bit data: index 0 and 1
};
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD BI_RGB = 0;
int SetDIBits(HDC, HBITMAP, UINT start, UINT lines, const void* bits, const BITMAPINFO*,
              UINT usage);
int GetDIBits(HDC, HBITMAP, UINT start, UINT lines, void* bits, BITMAPINFO*, UINT usage);

// Brushes: solid colours only.
HBRUSH CreateSolidBrush(COLORREF);
HGDIOBJ GetStockObject(int);
BOOL DeleteObject(HGDIOBJ); // fails for a stock object or an object still selected somewhere

// Pixels and transfers. The source of a transfer is read through its context's origin and
// clipped to its bitmap, not to its clip: only destination pixels whose source pixels lie
// inside it change. A code that reads no source (PATCOPY, DSTINVERT...) ignores the source,
// which may then be NULL. The brush is the destination's selected one; a code that reads the
// brush paints nothing while the NULL_BRUSH is selected. Negative extents fail; empty ones
// succeed doing nothing. Between formats, the source pixels are converted first: a colour
// pixel equal to the source context's background colour gives 1 and any other 0; a 1-bit
// pixel gives the destination context's text colour for 0 and its background colour for 1.
// Within one bitmap, overlapping 1:1 transfers read every source pixel before writing it.
COLORREF GetPixel(HDC, int x, int y); // CLR_INVALID outside the bitmap or the clip
COLORREF SetPixel(HDC, int x, int y, COLORREF);
int FillRect(HDC, const RECT*, HBRUSH);
BOOL PatBlt(HDC, int x, int y, int width, int height, DWORD rop); // FALSE for codes with a source
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
            DWORD rop);
// At 1:1 exactly BitBlt. Otherwise each destination pixel takes the source pixel nearest its
// centre; sides of 2^30 or more fail, and overlapping stretches within one bitmap read in no
// promised order.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                int src_width, int src_height, DWORD rop);
// Inverts every other pixel of the rectangle's one-pixel frame: those whose distance from its
// top-left corner, across plus down, is even. Drawn twice, it is gone.
BOOL DrawFocusRect(HDC, const RECT*);

// Fonts and text. Strings are UTF-8; a length of -1 means up to the terminating zero.
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
struct LOGFONT {
    LONG lfHeight; // negative: character height in pixels; positive: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];
};
struct TEXTMETRIC {
    LONG tmHeight; // ascent + descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    BYTE tmItalic;
};
HFONT CreateFontIndirect(const LOGFONT*); // NULL when no face can be found
// (x, y) is the top-left corner of the text's cell. In OPAQUE mode the whole extent is first
// filled with the background colour; the glyphs are drawn in the text colour.
BOOL TextOut(HDC, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32(HDC, const char* text, int length, SIZE*);
BOOL GetTextMetrics(HDC, TEXTMETRIC*);
