#pragma once

#include <memory>
#include <string>

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/labels.h"
#include "forms/list_boxes.h"
#include "foundation/http_access.h"

// The language chooser: the languages of the language file, its download and its editing. A
// choice translates the main window and the chooser at once and is saved.
class FrmLanguageForm : public forms::Form {
  public:
    FrmLanguageForm();

    forms::SkinLabel Label1{*this, "Label1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command2{*this, "Command2"};

    // Whether a download of the language file runs.
    bool Downloading() const { return download_ != nullptr; }

  protected:
    void Form_Load() override;
    // Abandons a running download.
    void Form_Unload(bool& cancel) override;

  private:
    void Combo1_Click();
    // Starts fetching the newest language file from the language server; the windows, and any
    // other request, go on meanwhile.
    void Command1_Click();
    // Replaces the language file with a whole one that came, or tells the user it did not.
    void LanguageFileArrived(const TextAnswer& answer);
    void Command2_Click();
    // Opens the language file for translating.
    void Command3_Click();
    // Fills Combo1 with the language names of the language file.
    void LoadLanguageList();

    std::unique_ptr<BackgroundTextRequest> download_;  // while a download runs
};

FrmLanguageForm& frmLanguage();
