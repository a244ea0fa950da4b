/*
 * Hands the dialog's fields to the dialog service as one request and stores the answer in
 * FileName, so a second Execute starts from the file chosen by the first; an empty optional means
 * cancelled.
 */
#include "platform/ui/FileDialog.h"

bool FileDialog::Execute()
{
    dialogOpening(Title);
    const std::optional<QString> chosen = dialogService().fileName({.mode = m_mode,
                                                                    .caption = Title,
                                                                    .directory = InitialDir,
                                                                    .fileName = FileName,
                                                                    .filter = Filter,
                                                                    .defaultExt = DefaultExt});
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}
