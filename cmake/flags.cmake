# The project's compile and link flags as interface targets, linked by each
# of the project's own targets (brisko_flags gathers them); nothing found
# elsewhere, such as Qt's or GoogleTest's, is built or linked with them.

add_library(brisko_warnings INTERFACE)
target_compile_options(brisko_warnings INTERFACE -Wall -Wextra)
if(BRISKO_WERROR)
  target_compile_options(brisko_warnings INTERFACE -Werror)
endif()

add_library(brisko_sanitize INTERFACE)
if(BRISKO_SANITIZE)
  # GCC's "undefined" group leaves out float-cast-overflow.
  target_compile_options(brisko_sanitize INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(brisko_sanitize INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Debian's hardening (dpkg-buildflags with hardening=+all): the stack
# protector, format checks, relocations bound at start and then read-only,
# and, where the compiler optimises, fortified libc calls. Not with the
# sanitizers: fortified calls hide accesses from AddressSanitizer.
add_library(brisko_hardening INTERFACE)
if(BRISKO_HARDEN)
  target_compile_options(brisko_hardening INTERFACE -fstack-protector-strong -Wformat -Werror=format-security)
  target_link_options(brisko_hardening INTERFACE -Wl,-z,relro -Wl,-z,now)
  if(NOT BRISKO_SANITIZE)
    target_compile_options(brisko_hardening INTERFACE
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
endif()

add_library(brisko_flags INTERFACE)
target_link_libraries(brisko_flags INTERFACE brisko_sanitize brisko_warnings brisko_hardening)
