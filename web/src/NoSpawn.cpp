// Emscripten's C library has no posix_spawnp. The desktop's system services name it to start
// xdg-open, which in the browser build WebSystem::OpenUrl replaces: a page starts no programs.

#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
