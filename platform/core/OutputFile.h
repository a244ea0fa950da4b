// The one way the system writes a whole output file (bank files, PDFs, text pages).
#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

/// A regular path (or one not yet there) is written through a save file, so readers never see
/// half a file and a failed run leaves the old one. A path that exists and is not a regular file
/// (a character device, a FIFO) cannot be replaced: it is written directly, and its write errors
/// are reported at commit instead of being lost.
class OutputFile
{
public:
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    /// Not committed: the save file is discarded (a device keeps what was written).
    ~OutputFile() = default;

    /// Opens for writing; false with errorString() when it cannot.
    bool open();
    QIODevice& device();
    /// Ends the writing; false with errorString() when anything written was lost.
    bool commit();
    /// Drops a save file's contents (nothing can be taken back from a device).
    void cancel();
    QString errorString() const;

    /// Opens, writes bytes whole and commits; false with errorString() on any failure.
    bool writeAll(const QByteArray& bytes);

    /// True for a path that exists and is not a regular file (following links).
    static bool isDevice(const QString& path);

private:
    /// Keeps the first error's text (closing or cancelling replaces the device's); returns false.
    bool fail();
    const QIODevice& device() const { return const_cast<OutputFile*>(this)->device(); }

    bool m_direct;
    QSaveFile m_save;
    QFile m_file;
    QString m_error;
};
