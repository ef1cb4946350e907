/*
 * Records a quit request in a signal handler for ordinary code to poll.
 */
#include "app/desktop/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace brivell {

namespace {

// Nothing resets it, so one signal counts until the program ends.
volatile std::sig_atomic_t quitAsked = 0;

extern "C" void AskToQuit(int) {
    quitAsked = 1;
}

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = AskToQuit;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

bool QuitSignalReceived() {
    return quitAsked != 0;
}

}  // namespace brivell
