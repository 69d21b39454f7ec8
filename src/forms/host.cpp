/*
 * Keeps the process's one installed host in a function-local static pointer, reached through
 * CurrentHost, HasHost and SetCurrentHost, while ScopedHost installs a host and puts back the one
 * it replaced. Installing a host also points the platform waiting hook at that host's socket wait,
 * so a wait for a child process runs the event loop; installing null clears the hook. Tray icon
 * calls cut the tip before passing it to the protected virtual hooks, and tray messages go to the
 * loaded form with the owner's handle.
 */
#include "forms/host.h"

#include <stdexcept>

#include "forms/form_registry.h"
#include "platform/wine_tool.h"

namespace forms {
namespace {

Host*& InstalledHost() {
    static Host* host = nullptr;
    return host;
}

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

// Counts characters by skipping UTF-8 continuation bytes and cuts just before the lead byte of the
// character past the limit. With a limit of 63, the 64th character's lead byte sees a count of 63
// and the result keeps the first 63 whole characters; a shorter tip comes back unchanged.
std::string CutTrayTip(const std::string& tip) {
    std::size_t characters = 0;
    for (std::size_t position = 0; position < tip.size(); ++position) {
        if (!IsContinuationByte(tip[position]) && characters++ == kTrayTipLimit) {
            return tip.substr(0, position);
        }
    }
    return tip;
}

bool Host::AddTrayIcon(const TrayIcon& icon) {
    TrayIcon cut = icon;
    cut.tip = CutTrayTip(icon.tip);
    return TrayAdd(cut);
}

bool Host::ModifyTrayIcon(const TrayIcon& icon) {
    TrayIcon cut = icon;
    cut.tip = CutTrayTip(icon.tip);
    return TrayModify(cut);
}

bool Host::DeleteTrayIcon(std::int32_t owner, int id) {
    return TrayDelete(owner, id);
}

Host& CurrentHost() {
    if (InstalledHost() == nullptr) {
        throw std::logic_error("no forms::Host is installed");
    }
    return *InstalledHost();
}

bool HasHost() {
    return InstalledHost() != nullptr;
}

// While the program waits for a child process (Wine's tools), it sleeps in the installed host's
// loop.
void SetCurrentHost(Host* host) {
    InstalledHost() = host;
    // An empty hook is set when the host is null. The lambda looks up CurrentHost at each call
    // instead of capturing host, and it waits for readable descriptors only.
    platform::WaitingHook wait;
    if (host) {
        wait = [](const std::vector<int>& descriptors, std::chrono::milliseconds limit,
                  const std::function<bool()>& ended) {
            return CurrentHost().WaitForSockets(descriptors, {}, limit, ended);
        };
    }
    platform::SetWaitingHook(std::move(wait));
}

// The previous host, which may be null, is read before the new one is installed. Restoring it in
// the destructor means nested scopes must end in reverse order.
ScopedHost::ScopedHost(Host& host) : previous_(InstalledHost()) {
    SetCurrentHost(&host);
}

ScopedHost::~ScopedHost() {
    SetCurrentHost(previous_);
}

void DoEvents() {
    CurrentHost().DoEvents();
}

void DeliverTrayMessage(std::int32_t owner, int message) {
    if (Form* form = FindLoadedForm(owner)) {
        form->TrayMessage(message);
    }
}

}  // namespace forms
