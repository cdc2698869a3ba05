set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Werror>")

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX STRSAFE_NO_DEPRECATE _WIN32_WINNT=0x0601)
  # No MinGW runtime DLL may be needed beside what we build.
  add_link_options(-static)
  # GCC spills AVX registers with aligned moves, but does not align the stack for them on Windows.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wa,-muse-unaligned-vector-move>")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # SSE2 arithmetic rounds as IEEE doubles do, which x87 does not. Callers promise a stack aligned to 4 bytes only.
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-msse2;-mfpmath=sse;-mincoming-stack-boundary=2>")
  endif()
endif()
