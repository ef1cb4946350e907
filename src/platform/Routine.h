#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace brivell {

// A timed routine: a coroutine that a component starts and that waits a number of seconds of
// scene time between its steps. It belongs to the component's object and is dropped when that
// object is hidden or destroyed.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;
        bool quiet = false;  // the wait does not wake a still screen

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct WaitAwaiter {
    float seconds;
    bool quiet = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().waitSeconds = seconds;
        handle.promise().quiet = quiet;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at least `seconds` of scene time later; Wait(0) resumes next frame.
inline WaitAwaiter Wait(float seconds) {
    return {seconds};
}

// The same wait for a routine that only samples what moves (a walk's direction): a front end
// whose screen stands still does not step the scene for it, so it resumes with the next frame
// that runs for another reason. While anything moves, frames run and it keeps its time.
inline WaitAwaiter WaitQuietly(float seconds) {
    return {seconds, true};
}

}  // namespace brivell
