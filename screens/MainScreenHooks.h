#pragma once

#include <memory>
#include <string>

class TActionDialog;
class TDialog;
class TTask;

// The pieces of the hub that are built on their own, each defined with its
// piece: the morning mail (dialog/AnnouncementDialog.cpp), the sales receipt,
// the ringing phone, the job listing and filing a job application
// (JobListing.cpp) and preparing the work screen (WorkResultsScreen.cpp).

// The mail of the morning: the letters named in Player.readingapplicationmessage
// (the announcement dialog in its message mode). Started.
std::shared_ptr<TDialog> OpenMailDialog();
// Whether reading the mail changed the player's figures (a failure penalty);
// the mark is cleared.
bool MailChangedFigures(TDialog& mail);

// The sales receipt of what was sold while she was out (TReceiptDialog).
// Started.
std::shared_ptr<TDialog> OpenReceiptDialog();

// Whether a phone call qualifies now (the phone screen's choice of a call).
// These three live with the phone call dialog (dialog/PhoneCallDialog.cpp).
bool PhoneCallQualifies();
// The ringing phone box (started); RingPhone is its ring request of a tick.
std::shared_ptr<TDialog> OpenPhoneCallDialog();
void RingPhone(TDialog& phone);

// The job listing inside an action dialog: building it, the reaction to its
// own buttons (an action code, or 0), drawing it, and the application filed
// when a listing closes after an offer was picked.
void BuildJobListing(TActionDialog& dialog);
int ManageJobListing(TActionDialog& dialog, const std::string& clicked);
void DrawJobListing(TActionDialog& dialog);
void AddJobApplication(TActionDialog& dialog, const std::string& rating);

// Prepares the work screen for a turn of work on task.
void PrepWorkResultsScreen(TTask& task);
