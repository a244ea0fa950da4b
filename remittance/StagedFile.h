// A remittance file written under a temporary name in its own folder and given its final name only
// after the payment is marked as sent: a run that stops half-way never leaves a file under a name
// that looks ready for the bank.
#pragma once

#include <QFile>
#include <QString>

class StagedFile
{
public:
    /// Creates the temporary file beside finalPath; shownPath names the file in messages. Raises
    /// KorvaError when it cannot be created.
    StagedFile(const QString& finalPath, const QString& shownPath);
    /// Removes the temporary file unless publish() was called.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& temporaryPath() const { return m_temporary; }
    const QString& finalPath() const { return m_final; }

    /// Appends bytes; raises KorvaError when the device fails.
    void write(const QByteArray& bytes);
    /// Flushes the contents to disk and closes the file; raises KorvaError on failure.
    void close();
    /// Removes the temporary file.
    void discard();
    /// Renames the temporary file to the final name, replacing a file the user chose to overwrite.
    /// A failure keeps the temporary file (it is the only copy of what was marked as sent) and
    /// raises KorvaError naming both paths.
    void publish();

private:
    QString m_final;
    QString m_shown;
    QString m_temporary;
    QFile m_file;
    bool m_settled = false;
};
