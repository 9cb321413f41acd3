// Preprocessor helpers of the JSON layer: a C++20 __VA_OPT__ FOR_EACH that
// handles up to 342 arguments (more fail to compile), and a test for a
// parenthesised argument.
#pragma once

#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_(a, b)
#define ENGINE_PP_CAT_(a, b) a##b

// Each level rescans its argument four times: 4 + 16 + 64 + 256 rescans
// in all, and every rescan takes one more argument.
#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND(...) ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...) ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__

// ENGINE_PP_FOR_EACH(m, a, b, c) -> m(a) m(b) m(c); nothing for no arguments.
#define ENGINE_PP_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_STEP(macro, a1, ...) \
  macro(a1) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_STEP

// ENGINE_PP_IS_PAREN(x) -> 1 when x is written in parentheses, else 0.
#define ENGINE_PP_IS_PAREN(x) ENGINE_PP_IS_PAREN_(ENGINE_PP_PAREN_PROBE x)
#define ENGINE_PP_PAREN_PROBE(...) ~, 1,
#define ENGINE_PP_IS_PAREN_(...) ENGINE_PP_SECOND(__VA_ARGS__, 0, ~)
#define ENGINE_PP_SECOND(a, b, ...) b
