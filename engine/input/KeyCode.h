#pragma once
// Keyboard keys and mouse buttons, named as the axes table and input scripts name them.

#include <cstdint>
#include <string_view>

namespace engine::input {

// Each key with the name content files use for it.
#define BOCAGE_KEY_CODES(X)                                                                         \
    X(A, "a") X(B, "b") X(C, "c") X(D, "d") X(E, "e") X(F, "f") X(G, "g") X(H, "h") X(I, "i")       \
    X(J, "j") X(K, "k") X(L, "l") X(M, "m") X(N, "n") X(O, "o") X(P, "p") X(Q, "q") X(R, "r")       \
    X(S, "s") X(T, "t") X(U, "u") X(V, "v") X(W, "w") X(X, "x") X(Y, "y") X(Z, "z")                 \
    X(Alpha0, "0") X(Alpha1, "1") X(Alpha2, "2") X(Alpha3, "3") X(Alpha4, "4") X(Alpha5, "5")       \
    X(Alpha6, "6") X(Alpha7, "7") X(Alpha8, "8") X(Alpha9, "9")                                     \
    X(Space, "space") X(Return, "return") X(Escape, "escape") X(Tab, "tab")                         \
    X(Backspace, "backspace") X(Delete, "delete") X(Insert, "insert") X(Home, "home")               \
    X(End, "end") X(PageUp, "page up") X(PageDown, "page down")                                     \
    X(UpArrow, "up") X(DownArrow, "down") X(LeftArrow, "left") X(RightArrow, "right")               \
    X(LeftShift, "left shift") X(RightShift, "right shift") X(LeftControl, "left ctrl")             \
    X(RightControl, "right ctrl") X(LeftAlt, "left alt") X(RightAlt, "right alt")                   \
    X(F1, "f1") X(F2, "f2") X(F3, "f3") X(F4, "f4") X(F5, "f5") X(F6, "f6") X(F7, "f7")             \
    X(F8, "f8") X(F9, "f9") X(F10, "f10") X(F11, "f11") X(F12, "f12")                               \
    X(Minus, "-") X(Equals, "=") X(LeftBracket, "[") X(RightBracket, "]") X(Semicolon, ";")         \
    X(Quote, "'") X(Comma, ",") X(Period, ".") X(Slash, "/") X(Backslash, "\\") X(BackQuote, "`")

enum class KeyCode : uint16_t {
    None,
#define BOCAGE_KEY_ENUM(id, name) id,
    BOCAGE_KEY_CODES(BOCAGE_KEY_ENUM)
#undef BOCAGE_KEY_ENUM
    Count
};

inline constexpr int kKeyCount = int(KeyCode::Count);

/// Mouse buttons by index, as "mouse 0".."mouse 2" in content files.
enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

/// The key a content file names ("a", "space", "left shift"); KeyCode::None when unknown.
KeyCode keyFromName(std::string_view name);
/// The content-file name of a key; "none" for KeyCode::None.
std::string_view keyName(KeyCode key);
/// Mouse button index from "mouse 0".."mouse 2", or -1.
int mouseButtonFromName(std::string_view name);

} // namespace engine::input
