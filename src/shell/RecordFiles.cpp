/*
 * Passes the stored save to a file and a file's text back into the field, reporting either outcome
 * through Tell. Reading stops at the field: nothing here writes the preferences.
 */
#include "shell/RecordFiles.h"

#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell {

void RecordFiles::OnStart() {
    object().SetActive(platform().system.KeepsRecordFiles());
}

void RecordFiles::ToFile() {
    const std::string record = platform().prefs.GetString(prefkeys::Save);
    // Filled before the write, so the record stands in the field also when no file could be
    // written.
    field->text = record;
    const std::string path = platform().system.WriteRecordFile(record);
    Tell(path.empty() ? NotWritten : Written, path);
}

void RecordFiles::FromFile() {
    const RecordFileRead read = platform().system.ReadRecordFile();
    switch (read.fault) {
        case RecordFileRead::Fault::None:
            field->text = read.text;
            Tell(Read, read.path);
            return;
        case RecordFileRead::Fault::TooLarge:
            Tell(TooLarge, read.path);
            return;
        case RecordFileRead::Fault::NoFile:
            Tell(NoFile, "");
            return;
    }
}

void RecordFiles::Tell(Message which, const std::string& path) {
    const bool english = platform().prefs.GetInt(prefkeys::Language) == 1;
    // A language other than 1 reads Polish; at() throws if the chosen list lacks the message.
    message->text = (english ? messagesEng : messagesPl).at(which) + path;
}

}  // namespace brivell
