#pragma once

#include <memory>
#include <string>

class TActionDialog;
class TDialog;
class TTask;

// The pieces of the hub that are built on their own: the morning mail
// (dialog/AnnouncementDialog.cpp), the sales receipt, the ringing phone, the
// ending choice, the job listing and filing a job application
// (JobListing.cpp) and preparing the work screen (WorkResultsScreen.cpp).
// Those still defined in MainScreenHooks.cpp are stand-ins: each does the
// least that keeps a day playable and writes "stand-in" to the debug log.

// The mail of the morning: the letters named in Player.readingapplicationmessage
// (the announcement dialog in its message mode). Started.
std::shared_ptr<TDialog> OpenMailDialog();
// Whether reading the mail changed the player's figures (a failure penalty);
// the mark is cleared.
bool MailChangedFigures(TDialog& mail);

// The sales receipt of what was sold while she was out. Started.
std::shared_ptr<TDialog> OpenReceiptDialog();

// Whether a phone call qualifies now (the phone screen's choice of a call).
bool PhoneCallQualifies();
// The ringing phone box (started); RingPhone is its ring request of a tick.
std::shared_ptr<TDialog> OpenPhoneCallDialog();
void RingPhone(TDialog& phone);

// Chooses the ending of a won game and loads its first page.
void ChooseGameEnding();

// The job listing inside an action dialog: building it, the reaction to its
// own buttons (an action code, or 0), drawing it, and the application filed
// when a listing closes after an offer was picked.
void BuildJobListing(TActionDialog& dialog);
int ManageJobListing(TActionDialog& dialog, const std::string& clicked);
void DrawJobListing(TActionDialog& dialog);
void AddJobApplication(TActionDialog& dialog, const std::string& rating);

// Prepares the work screen for a turn of work on task.
void PrepWorkResultsScreen(TTask& task);
