// The live update command, the definitions update check and the automatic update.
#include <optional>
#include <string>
#include <vector>

#include "engine/memory_shield.h"
#include "forms/form_registry.h"
#include "forms/host.h"
#include "forms/message_box.h"
#include "foundation/definition_files.h"
#include "foundation/globals.h"
#include "foundation/http_access.h"
#include "foundation/program_error.h"
#include "foundation/settings_store.h"
#include "localization/globals.h"
#include "ui/frm_download.h"
#include "ui/frm_main.h"
#include "ui/frm_signature_updated.h"
#include "ui/tray.h"
#include "update/definition_addresses.h"
#include "update/definitions_date.h"
#include "update/definitions_server.h"
#include "update/download_status.h"
#include "update/failure_notice.h"
#include "update/globals.h"
#include "update/update_package.h"

namespace {

// Counted seconds without a scan before the automatic update runs.
constexpr std::int32_t kIdleTicksBeforeAutomaticUpdate = 300;

// Slides the definitions notice up with this text.
void ShowDefinitionsNoticeText(const std::string& text) {
    frmSignatureUpdated().tmrPopupSignatureUpdate.SetEnabled(true);
    frmSignatureUpdated().Show();
    frmSignatureUpdated().lblUpdateInfo.SetCaption(text);
}

// The same with the message of key.
void ShowDefinitionsNotice(std::string_view key) {
    ShowDefinitionsNoticeText(gLanguages->getMessages(key));
}

// Marks an update as running for as long as it lives, whatever way it ends.
class RunningUpdate {
  public:
    explicit RunningUpdate(bool& running) : running_(running) {
        running_ = true;
        gLiveUpdateCancelled = false;
    }
    ~RunningUpdate() { running_ = false; }
    RunningUpdate(const RunningUpdate&) = delete;
    RunningUpdate& operator=(const RunningUpdate&) = delete;

  private:
    bool& running_;
};

// A request of the check, ended by Cancel in the download window; with its progress there when
// asked.
TextAnswer RequestForUpdate(const std::string& url, std::chrono::milliseconds deadline,
                            bool showingProgress) {
    TextRequest request;
    request.deadline = deadline;
    if (showingProgress) {
        request.showProgress = ShowDownloadStatus;
    }
    request.abandoned = [] { return gLiveUpdateCancelled; };
    return GetTextAnswer(url, request);
}

// Ends the check as failed, with the notice that says why.
std::int32_t Failed(std::string notice) {
    gUpdateFailureNotice = std::move(notice);
    return kDefinitionUpdateFailed;
}

// A set that could not be written for another cause than a full disk keeps the general notice.
std::int32_t FailureOf(DefinitionSetResult result) {
    return result == DefinitionSetResult::DiskFull
               ? kDefinitionUpdateDiskFull
               : Failed(gLanguages->getMessages("MSG_INTERNET"));
}

}  // namespace

// The check yields to the window loop while it waits for the server, so the update button, the
// File menu or the automatic update may ask for an update meanwhile. A second update started
// there would make every request again and apply the package twice: instead the running one's
// window comes back, should the user have closed it.
void FrmMainForm::cmdUpdate_Click() {
    if (updateRunning_) {
        frmDownload().SetWindowState(forms::WindowState::Normal);
        frmDownload().Show();
        return;
    }
    const RunningUpdate running(updateRunning_);
    EnableShieldTimers(*this, false);
    cmdLiveUpdate.SetEnabled(false);
    const std::int32_t changes = CheckForDefinitionUpdates();
    if (changes == kDefinitionUpdateCancelled) {
        // The user stopped it: nothing changed, and nothing to tell.
    } else if (changes == kDefinitionUpdateFailed) {
        ShowDefinitionsNoticeText(gUpdateFailureNotice);  // never "most recent" for a failure
    } else if (changes == kDefinitionUpdateDiskFull) {
        ShowDefinitionsNotice("MSG_DISK_FULL");
    } else if (changes < 1) {
        ShowDefinitionsNotice("MSG_RECENT_DEFS");
    } else {
        SaveSetting(gProgramName, "OptionAndSettings", "SHOW", "True");
        SaveSetting(gProgramName, "OptionAndSettings", "RESTART", "True");
        if (auto* download = forms::LoadedInstance<FrmDownloadForm>()) {
            gTray.RemoveIcon(*download);
        }
        ShowDefinitionsNotice("MSG_UPDATED_DEFS");
        try {
            gDefinitionsTotal = CountDefinitions();
        } catch (const ProgramError&) {
            // The counts stay as they were; the status labels show them.
        }
        RefreshStatusLabels();
        cmdScan.SetEnabled(true);
    }
    if (auto* download = forms::LoadedInstance<FrmDownloadForm>()) {
        download->Unload();
    }
    cmdLiveUpdate.SetEnabled(true);
    EnableShieldTimers(*this, true);
}

void FrmMainForm::cmdLiveUpdate_Click() {
    cmdUpdate_Click();
}

// Only a whole, believable answer counts at every step, and the definition files and the date
// change together or not at all: a server that fails, lies or is cut off leaves them as they were
// and the update says it could not get the definitions. Each request has its deadline, and Cancel
// ends the check wherever it is until the files are being written.
std::int32_t FrmMainForm::CheckForDefinitionUpdates() {
    const std::string dateAddress = DefinitionsDateAddress(gProgramName, gCompanyName);
    const std::string packageAddress = DefinitionsPackageAddress(gProgramName, gCompanyName);
    frmDownload().Show();
    ShowDownloadStatusAndYield("Connecting to the definition server, please wait.");

    const platform::DateTime now = forms::CurrentHost().Now();
    const platform::DateTime local = InstalledDefinitionsDate(now);
    const TextAnswer dateReply = RequestForUpdate(dateAddress, kShortAnswerDeadline, true);
    if (gLiveUpdateCancelled) {
        return kDefinitionUpdateCancelled;
    }
    if (!dateReply.whole()) {
        return Failed(NoticeOfFailedAnswer(dateReply));
    }
    const auto server = ParseBelievableDateReply(dateReply.text, now);
    if (!server) {
        return Failed(NoticeOfUnusableAnswer());
    }
    if (*server <= local) {
        return 0;
    }
    const TextAnswer package = RequestForUpdate(packageAddress + platform::FormatGeneralDate(local),
                                                kLongAnswerDeadline, true);
    if (gLiveUpdateCancelled) {
        return kDefinitionUpdateCancelled;
    }
    if (!package.whole()) {
        return Failed(NoticeOfFailedAnswer(package));
    }
    const std::vector<DefinitionUpdateRecord> records = ParseDefinitionUpdate(package.text);
    std::optional<DefinitionUpdatePlan> plan =
        PlanDefinitionUpdate(records, ShowDownloadStatusAndYield);
    if (gLiveUpdateCancelled) {
        return kDefinitionUpdateCancelled;
    }
    if (!plan) {  // a definition file could not be read, or a record of one not applied
        return Failed(gLanguages->getMessages("MSG_INTERNET"));
    }
    // A newer date promises changes: a package without one for these files is no package.
    if (plan->changes() < 1) {
        return Failed(NoticeOfUnusableAnswer());
    }
    if (plan->emptiesAKind()) {
        return Failed(NoticeOfEmptyingPackage());
    }
    // The date to store: the server's answer to the new-date request, or, when that is no date,
    // the date it named at the start of the check.
    const auto newDate = ParseDateReply(
        RequestForUpdate(NewDefinitionsDateAddress(), kShortAnswerDeadline, false).text);
    if (gLiveUpdateCancelled) {
        return kDefinitionUpdateCancelled;
    }
    if (newDate && !IsBelievableDefinitionsDate(*newDate, now)) {
        return Failed(NoticeOfUnusableAnswer());
    }
    const std::string stored = platform::FormatGeneralDate(newDate.value_or(*server));
    const DefinitionSetResult written =
        ApplyPlannedUpdate(records, *plan, stored, ShowDownloadStatusAndYield);
    if (written != DefinitionSetResult::Replaced) {
        return FailureOf(written);
    }
    lblDefVersion.SetCaption(stored + " PST");
    return plan->changes();
}

void FrmMainForm::timUpdate_Timer() {
    if (!cmdScanNow.Enabled()) {
        return;  // a scan runs: the tick neither counts nor resets the count
    }
    if (UpdateIdleTicks >= kIdleTicksBeforeAutomaticUpdate) {
        // An update running stands in for this one, and its window stays as the user left it.
        if (!updateRunning_) {
            cmdUpdate_Click();
        }
        UpdateIdleTicks = 0;
        timUpdate.SetEnabled(false);
    } else {
        ++UpdateIdleTicks;
    }
}

void FrmMainForm::cmdUpdate_MouseDown(int, int shift, double, double) {
    if (shift != forms::mouse::ShiftKey) {
        return;
    }
    gDefinitionsBaseURL = DefinitionsBaseUrl(gWebsite);
    forms::MsgBox(DefinitionAddressList(gDefinitionsBaseURL), forms::MsgBoxOkOnly);
}
