// The results database file: 165 lines, line i holding row i.
#include "core/app.h"

#include "core/credential_store.h"
#include "core/proxy_password_state.h"
#include "core/results_place.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/base64.h"
#include "logic/builtin_data.h"
#include "logic/database_rows.h"
#include "logic/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

namespace {

constexpr int kFileRows = db::kFileRows;
// What goes past them is not a results file, and is never read whole.
constexpr qint64 kLargestFile = core::kLargestDatabaseBytes;
constexpr qint64 kLongestRow = core::kLongestRowBytes;

// Readable and writable by its owner only; only a regular file's mode is
// touched.
void restrictToOwner(const QString& path)
{
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

core::BuiltInContext builtInContext(const App& app, const QString& language)
{
    return {.appLanguage = language,
            .daStabilireTxt = language == app.AppLanguage ? app.DaStabilireTxt : core::PlaceholderText(language),
            .webSiteURL = app.WebSiteURL,
            .appVersion = app.AppVersion,
            .docType = app.DocType,
            .timeZoneSecondsDiff = app.TimeZoneSecondsDiff};
}

// The lines a new file of the language holds: this edition's with the
// placeholder the rows hold, the other's with that edition's own.
QStringList BuiltInRows(const App& app, const QString& language)
{
    return core::BuiltInDatabaseRows(builtInContext(app, language));
}

// What the messages about the results file say, in each edition. In the
// messages, %1 is the file's name, %2 its folder and %3 the reason.
struct Texts {
    const char* otherEdition; // whose captions a file of the other edition has
    // Why a file could not be read or written.
    const char* notRegular;
    const char* tooLarge;
    const char* lineTooLong;
    const char* settingsTooLong; // why a save writes nothing
    // What is wrong with a file whose captions are not in their rows.
    const char* emptyRow;     // %1 the row, %2 the caption
    const char* misplacedRow; // %1 the row, %2 what it holds, %3 the caption
    // Start-up on the built-in data, and the save.
    const char* builtInShown;
    const char* fileKept;
    const char* noResults;
    const char* notCreated;
    const char* notRead;
    // A symbolic link to a file that does not exist: %3 that file; then
    // builtInShown, and createdOnSave where a save makes it.
    const char* dangling;
    const char* createdOnSave;
    const char* notSaved;
    const char* copyNotKept; // %3 the copy's folder, %4 the reason
    // A file read as far as it goes, the rest taken from the built-in
    // data: %3 its last whole line; for endsInLine, %3 the line it ends
    // inside and %4 what that line holds.
    const char* emptyFile;
    const char* endsEarly;
    const char* endsInLine;
    // A file with lines past its last row: %3 the first of them.
    const char* linesPast;
    // Replacing on save a file this window did not read or write.
    const char* replaceUnread;
    const char* replaceChanged;
};

const Texts kItalian = {
    .otherEdition = "EN",
    .notRegular = "non è un file regolare",
    .tooLarge = "è più grande di qualsiasi database dei risultati (oltre 4 MB)",
    .lineTooLong = "una riga è più lunga di qualsiasi database dei risultati (oltre 64 KB)",
    .settingsTooLong = "con le impostazioni del proxy la sua riga delle impostazioni sarebbe più lunga di quanto il "
                       "file possa contenere (oltre 64 KB), e il prossimo avvio non potrebbe leggerlo. Accorcia "
                       "l'indirizzo del proxy, il nome utente o la password con Impostazioni Proxy... (menu File)",
    .emptyRow = "la riga %1 è vuota dove va %2, quindi le sue righe sono fuori posto",
    .misplacedRow = "la riga %1 contiene %2 dove va %3, quindi le sue righe sono fuori posto",
    .builtInShown = " Sono mostrati i dati del torneo incorporati nel programma",
    .fileKept = "; il file resta com'è finché non confermi di sostituirlo.",
    .noResults = "Il database dei risultati (%1) nella cartella %2 non contiene risultati.",
    .notCreated = "Impossibile creare il database dei risultati (%1) nella cartella %2: %3.",
    .notRead = "Impossibile leggere il database dei risultati (%1) nella cartella %2: %3.",
    .dangling = "Il database dei risultati (%1) nella cartella %2 è un collegamento simbolico a %3, un file che non "
                "esiste.",
    .createdOnSave = "; registrando, quel file viene creato.",
    .notSaved = "Impossibile registrare il database dei risultati (%1) nella cartella %2: %3.",
    .copyNotKept = "Impossibile registrare il database dei risultati (%1) nella cartella %2: prima di riscriverlo "
                   "sul posto se ne conserva una copia, che non è stato possibile scrivere nella cartella %3: %4.",
    .emptyFile = "Il database dei risultati (%1) nella cartella %2 è vuoto: è letto dai dati del torneo incorporati "
                 "nel programma, senza risultati. Registrando, il file viene scritto per intero.",
    .endsEarly = "Il database dei risultati (%1) nella cartella %2 termina dopo la riga %3: il resto è letto dai "
                 "dati del torneo incorporati nel programma, senza risultati. Registrando, il file viene scritto per "
                 "intero.",
    .endsInLine = "Il database dei risultati (%1) nella cartella %2 termina a metà della riga %3 (%4): quella riga e "
                  "il resto sono letti dai dati del torneo incorporati nel programma, senza risultati. Registrando, "
                  "il file viene scritto per intero.",
    .linesPast = "Il database dei risultati (%1) nella cartella %2 ha righe oltre l'ultima (la riga 165), che non "
                 "vengono lette, a partire da %3: registrando, vengono tralasciate. Se è stata aggiunta una riga "
                 "più in alto, tutte quelle che la seguono sono scese di una e il risultato della finale non è al suo "
                 "posto: prima di registrare, controlla la finale (2° Turno - Tabellone).",
    .replaceUnread = "Il database dei risultati (%1) nella cartella %2 non è stato letto all'avvio del programma. "
                     "Registrando, verrà sostituito dai dati mostrati e il suo contenuto andrà perso. "
                     "Sostituire il file non letto?",
    .replaceChanged = "Il database dei risultati (%1) nella cartella %2 è stato modificato fuori da questa finestra "
                      "dopo l'ultima lettura o registrazione. Registrando, quelle modifiche verranno sostituite dai "
                      "dati mostrati. Sostituire il file?",
};

const Texts kEnglish = {
    .otherEdition = "IT",
    .notRegular = "it is not a regular file",
    .tooLarge = "it is larger than any results database (over 4 MB)",
    .lineTooLong = "a row is longer than any results database holds (over 64 KB)",
    .settingsTooLong = "with the proxy settings, its settings row would be longer than the file can hold (over "
                       "64 KB), and the next start could not read it. Shorten the proxy address, user name or "
                       "password with Set Proxy... (File menu)",
    .emptyRow = "row %1 is empty where %2 belongs, so its rows are out of place",
    .misplacedRow = "row %1 holds %2 where %3 belongs, so its rows are out of place",
    .builtInShown = " The built-in tournament data is shown instead",
    .fileKept = "; the file stays as it is unless you confirm replacing it.",
    .noResults = "The results database (%1) in the folder %2 holds no results.",
    .notCreated = "The results database (%1) could not be created in the folder %2: %3.",
    .notRead = "The results database (%1) in the folder %2 could not be read: %3.",
    .dangling = "The results database (%1) in the folder %2 is a symbolic link to %3, a file that does not exist.",
    .createdOnSave = "; saving creates that file.",
    .notSaved = "The results database (%1) could not be saved in the folder %2: %3.",
    .copyNotKept = "The results database (%1) could not be saved in the folder %2: a copy of it is kept before "
                   "it is rewritten in place, and that copy could not be written in the folder %3: %4.",
    .emptyFile = "The results database (%1) in the folder %2 is empty: it is read from the tournament's built-in "
                 "data, with no results. Saving writes the file whole.",
    .endsEarly = "The results database (%1) in the folder %2 ends after line %3: the rest of it is read from the "
                 "tournament's built-in data, with no results. Saving writes the file whole.",
    .endsInLine = "The results database (%1) in the folder %2 ends partway through line %3 (%4): that line and the "
                  "rest are read from the tournament's built-in data, with no results. Saving writes the file whole.",
    .linesPast = "The results database (%1) in the folder %2 has lines past its last row (line 165), which are not "
                 "read, starting with %3: saving leaves them out. If a line was added higher up, every row below it "
                 "has moved down by one and the final's score is not where it belongs: check the final (2° Stage - "
                 "Table) before saving.",
    .replaceUnread = "The results database (%1) in the folder %2 could not be read when the program started. "
                     "Saving replaces it with the data shown, and what it holds is lost. Replace the unread file?",
    .replaceChanged = "The results database (%1) in the folder %2 was changed outside this window since it was read "
                      "or last saved. Saving replaces those changes with the data shown. Replace the file?",
};

const Texts& TextsFor(const App& app)
{
    return app.InItalian() ? kItalian : kEnglish;
}

// A text of the table with its fields put in, all at once: a name or a
// reason holding "%1" stays as it is.
template <class... Fields>
QString Filled(const char* text, const Fields&... fields)
{
    return QString::fromUtf8(text).arg(fields...);
}

// Why a file could not be read or written, in the edition's language; the
// system's own reasons come in the system's words.
QString Reason(const App& app, const fw::FileProblem& problem)
{
    using Kind = fw::FileProblem::Kind;
    const Texts& texts = TextsFor(app);
    switch (problem.kind) {
    case Kind::NotRegular: return QString::fromUtf8(texts.notRegular);
    case Kind::TooLarge: return QString::fromUtf8(texts.tooLarge);
    case Kind::LineTooLong: return QString::fromUtf8(texts.lineTooLong);
    case Kind::None:
    case Kind::Missing:
    case Kind::System:
    case Kind::CopyNotKept: break;
    }
    return problem.systemReason;
}

// The copy earlier versions kept under the file's name alone, whichever
// install it came from.
QString SharedInPlaceBackup(const QString& name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name + ".backup");
}

// The line that starts at `from`, without its line end.
QByteArray LineAt(const QByteArray& bytes, qsizetype from)
{
    qsizetype end = from;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    return bytes.mid(from, end - from);
}

// A settings row's bytes with the password field emptied, unless that
// field holds `kept`.
QByteArray RowWithoutPasswordUnlessKept(const QByteArray& row, const QByteArray& kept)
{
    qsizetype field = 0;
    for (int separators = 0; separators < db::kProxyPasswordField - 1; ++separators) {
        field = row.indexOf(db::kFieldSeparator, field);
        if (field < 0)
            return row;
        field += qsizetype(sizeof(db::kFieldSeparator) - 1);
    }
    qsizetype end = row.indexOf(db::kFieldSeparator, field);
    if (end < 0)
        end = row.size();
    if (row.mid(field, end - field) == kept)
        return row;
    return QByteArray(row).remove(field, end - field);
}

// Where the settings row starts in a whole file's bytes; past the end when
// the file has no such row.
qsizetype SettingsRowStart(const QByteArray& file)
{
    qsizetype at = 0;
    for (int row = 1; row < db::kSettingsRow; ++row)
        at = fw::NextLineStart(file, at);
    return at;
}

// The same for the settings row of a whole file's bytes.
QByteArray FileWithoutPasswordUnlessKept(const QByteArray& file, const QByteArray& kept)
{
    const qsizetype row = SettingsRowStart(file);
    const QByteArray settings = LineAt(file, row);
    return file.left(row) + RowWithoutPasswordUnlessKept(settings, kept) + file.mid(row + settings.size());
}

// Whether a row still holds the text it was read as, and goes back as the
// bytes that stood in the file.
bool WrittenAsRead(int i, const QString& row, const std::map<int, App::RowAsRead>& rowsAsRead)
{
    const auto asRead = rowsAsRead.find(i);
    return asRead != rowsAsRead.end() && row == asRead->second.text;
}

// Writes the rows whole. A row still holding the text it was read as goes
// back as the bytes that stood in the file; a row's own line break would
// shift every later row on the next start, so it is written as a blank. A
// fixed caption's row left empty gets its caption back (the file's
// edition's): without it the next start would take the file for one whose
// rows are out of place.
//
// The proxy password in the settings row goes only into a file no one else
// may read: created owner-only, or, rewritten in place, restricted first.
// A file in place that others may still read is written without it (the
// credential store, or the user once more, has it), and the copy kept
// before an in-place write never keeps a password the file no longer holds.
// passwordLeftOut says whether a password was left out so.
fw::FileProblem WriteRows(const QString& path, const QString& name, const std::vector<QString>& rows,
                          const std::map<int, App::RowAsRead>& rowsAsRead, const QList<core::RowCaption>& captions,
                          bool* passwordLeftOut = nullptr)
{
    QString settingsRow = rows[db::kSettingsRow];
    // The next start would refuse the whole file for one row past the
    // reader's bound. Only the settings row is built from what may grow on
    // the way: bytes that were no UTF-8 come back as three each, a password
    // read without its "=" is written with them.
    if (!WrittenAsRead(db::kSettingsRow, settingsRow, rowsAsRead) && settingsRow.toUtf8().size() > kLongestRow)
        return {.kind = fw::FileProblem::Kind::LineTooLong, .systemReason = {}};
    const bool holdsPassword = !fw::NthField(settingsRow, db::kFieldSeparator, db::kProxyPasswordField).isEmpty();
    QByteArray passwordWritten;
    fw::TextOutput file(path, {.inPlaceBackup = core::InPlaceCopy(path),
                               .backupContent =
                                   [&passwordWritten](const QByteArray& old) {
                                       return FileWithoutPasswordUnlessKept(old, passwordWritten);
                                   },
                               .ownerOnly = holdsPassword});
    const bool leftOut = holdsPassword && !file.ownerOnly();
    if (leftOut)
        settingsRow = QString::fromUtf8(RowWithoutPasswordUnlessKept(settingsRow.toUtf8(), {}));
    passwordWritten = fw::NthField(settingsRow, db::kFieldSeparator, db::kProxyPasswordField).toUtf8();
    for (int i = 1; i <= kFileRows; ++i) {
        QString row = i == db::kSettingsRow ? settingsRow : rows[i];
        if (row.isEmpty())
            for (const core::RowCaption& caption : captions)
                if (caption.row == i)
                    row = caption.text;
        if (WrittenAsRead(i, row, rowsAsRead)) {
            file.writeLineBytes(rowsAsRead.at(i).bytes);
            continue;
        }
        file.writeLine(row.replace('\r', ' ').replace('\n', ' '));
    }
    file.close();
    // A copy an earlier version kept is the user's alone too.
    if (file.inPlace())
        restrictToOwner(SharedInPlaceBackup(name));
    if (passwordLeftOut)
        *passwordLeftOut = leftOut && !file.problem();
    return file.problem();
}

fw::FileProblem CreateFromBuiltIn(const App& app)
{
    std::vector<QString> rows(kFileRows + 1);
    const QStringList builtIn = BuiltInRows(app, app.AppLanguage);
    for (int i = 1; i <= kFileRows && i - 1 < builtIn.size(); ++i)
        rows[i] = builtIn[i - 1];
    return WriteRows(fw::ApplicationFile(app.NomeDB), app.NomeDB, rows, {}, {});
}

// The file's lines as start-up reads them.
struct FileLines {
    std::vector<QString> rows = std::vector<QString>(kFileRows + 1); // 1 to 165, empty past the file's end
    std::map<int, QByteArray> bytes;                                 // rows whose bytes are not their text's UTF-8
    int lines = 0;                                                   // how many of the 165 the file holds
    bool lastLineEnded = true;
    std::optional<QByteArray> pastLastRow; // the first line after line 165 that is not empty
    fw::FileProblem problem;
};

// Reads rows 1 to 165, and the first line after them that holds anything,
// to tell the user about it: within the bounds of the file and of a row.
FileLines ReadLines(const QString& path)
{
    FileLines read;
    fw::TextInput file(path, {.fileBytes = kLargestFile, .lineBytes = kLongestRow});
    for (int i = 1; i <= kFileRows && !file.problem() && !file.atEnd(); ++i) {
        const QByteArray bytes = file.readLineBytes();
        read.rows[i] = QString::fromUtf8(bytes);
        if (read.rows[i].toUtf8() != bytes)
            read.bytes[i] = bytes;
        read.lines = i;
        read.lastLineEnded = file.lastLineEnded();
    }
    read.problem = file.problem();
    // Empty lines past the last row lose nothing when a save leaves them out
    // (an editor's or a copy tool's trailing line ends): they are read
    // silently. A line of spaces may be a row typed in the wrong place.
    while (!read.problem && !file.atEnd()) {
        const QByteArray past = file.readLineBytes();
        if (file.problem() || !past.isEmpty()) {
            read.pastLastRow = file.problem() ? file.overlongLineStart() : past;
            break;
        }
    }
    return read;
}

// A file read as one edition's: how many of its rows it holds whole, and
// the first of that edition's captions not in its row among them.
struct EditionFit {
    QString language;
    int wholeRows = 0;
    std::optional<core::RowCaption> misplaced;
};

// A last line that the file ends inside, and that is the start of what a
// new file of the edition holds in that row, is a row cut short: it is not
// one of the rows the file holds whole.
EditionFit FitTo(const App& app, const FileLines& read, const QString& language)
{
    EditionFit fit{.language = language, .wholeRows = read.lines, .misplaced = std::nullopt};
    if (!read.lastLineEnded && read.lines > 0) {
        const QString& last = read.rows[read.lines];
        const QString whole = BuiltInRows(app, language).value(read.lines - 1);
        if (last.size() < whole.size() && whole.startsWith(last, Qt::CaseInsensitive))
            --fit.wholeRows;
    }
    const QStringList held(read.rows.begin() + 1, read.rows.begin() + 1 + fit.wholeRows);
    fit.misplaced = core::MisplacedCaption(held, core::FixedCaptions(language));
    if (fit.misplaced && fit.misplaced->row > fit.wholeRows)
        fit.misplaced.reset();
    return fit;
}

// The file reaches the first stage, and no match of it is there: no
// tournament to show, whatever else it holds.
bool HoldsNoResults(const std::vector<QString>& rows, int lines)
{
    if (lines < db::MatchInfoRow(1, 0))
        return false;
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k <= 5; ++k)
            if (db::MatchInfoRow(g, k) <= lines && !rows[db::MatchInfoRow(g, k)].isEmpty())
                return false;
    return true;
}

// The settings row's five fields, the password's as it is written.
QString SettingsRow(int group, double seconds, const QString& server, const QString& userName,
                    const QString& passwordField)
{
    QStringList fields(db::kSettingsFields);
    fields[db::kActiveGroupField - 1] = fw::Str(group);
    fields[db::kTimeZoneHoursField - 1] = fw::Str(seconds / 3600);
    fields[db::kProxyServerField - 1] = server;
    fields[db::kProxyUserField - 1] = userName;
    fields[db::kProxyPasswordField - 1] = passwordField;
    return fields.join(db::kFieldSeparator);
}

// A row's text as a message quotes it: short, on one line.
QString Quoted(const QString& text)
{
    constexpr int kLongest = 40;
    // Blanks only are shown as they stand: "" would call the line empty.
    QString shown = text.simplified();
    if (shown.isEmpty())
        shown = text;
    if (shown.size() > kLongest)
        shown = shown.left(kLongest) + QChar(0x2026);
    return "\"" + shown + "\"";
}

// Why rows whose captions are not in their rows are not read, in the
// edition's language. A line added or lost in the middle, a file whose
// lines were split other than at its line ends, or a mix of the two
// editions' captions would otherwise show half a tournament, and the next
// save would write it back into the wrong rows.
QString Misread(const App& app, const std::vector<QString>& rows, const core::RowCaption& misplaced)
{
    const Texts& texts = TextsFor(app);
    const QString caption = Quoted(misplaced.text);
    const QString row = QString::number(misplaced.row);
    const QString found = rows[misplaced.row];
    if (found.trimmed().isEmpty())
        return Filled(texts.emptyRow, row, caption);
    return Filled(texts.misplacedRow, row, Quoted(found), caption);
}

// The other edition's placeholder stands in the rows as this edition's,
// which every page knows; the file gets back what it held.
void TakeAsOwnPlaceholder(std::vector<QString>& rows, std::map<int, App::RowAsRead>& rowsAsRead,
                          const QString& otherPlaceholder, const QString& ownPlaceholder)
{
    if (ownPlaceholder.isEmpty() || otherPlaceholder.isEmpty() || fw::TextEqual(otherPlaceholder, ownPlaceholder))
        return;
    for (int g = 1; g <= 4; ++g)
        for (int p = 0; p < 4; ++p) {
            const int row = db::GroupOrderRow(g, p);
            if (!fw::TextEqual(rows[row], otherPlaceholder))
                continue;
            const auto asRead = rowsAsRead.find(row);
            const QByteArray bytes = asRead != rowsAsRead.end() ? asRead->second.bytes : rows[row].toUtf8();
            rowsAsRead[row] = {ownPlaceholder, bytes};
            rows[row] = ownPlaceholder;
        }
}

// What start-up tells of rows that differ from the file: where a short file
// ends, or the first of its lines past the last row (a file that has those
// is not short).
QString DifferenceNotice(const App& app, const FileLines& read, const EditionFit& fit, bool completed)
{
    const Texts& texts = TextsFor(app);
    const QString folder = core::FolderOf(fw::ApplicationFile(app.NomeDB));
    if (!completed)
        return Filled(texts.linesPast, app.NomeDB, folder, Quoted(QString::fromUtf8(read.pastLastRow.value_or(""))));
    if (read.lines == 0)
        return Filled(texts.emptyFile, app.NomeDB, folder);
    if (fit.wholeRows < read.lines)
        return Filled(texts.endsInLine, app.NomeDB, folder, QString::number(read.lines), Quoted(read.rows[read.lines]));
    return Filled(texts.endsEarly, app.NomeDB, folder, QString::number(read.lines));
}

} // namespace

void App::LeggiDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    DatabaseUnread = false;
    databaseDiffersFromFile_ = false;
    databaseLanguage_ = AppLanguage;
    rowsAsRead_.clear();
    // Only an empty place gets a new file: whatever stands there is the user's.
    fw::FileProblem created;
    if (!fw::PathTaken(path))
        created = CreateFromBuiltIn(*this);

    const FileLines read = ReadLines(path);
    const fw::FileProblem& problem = read.problem;
    const Texts& texts = TextsFor(*this);
    // Read like the online page is, as far as the file goes: every fixed
    // caption in its row, all of this edition or all of the other's.
    const EditionFit own = FitTo(*this, read, AppLanguage);
    const EditionFit other = FitTo(*this, read, texts.otherEdition);
    const EditionFit& fit = !own.misplaced || other.misplaced ? own : other;
    const bool noResults = !problem && HoldsNoResults(read.rows, fit.wholeRows);
    QString misread;
    if (!problem && !noResults && fit.misplaced)
        // Told by the edition whose captions stand longest in place.
        misread = Misread(*this, read.rows, *(other.misplaced->row > own.misplaced->row ? other : own).misplaced);
    if (!problem && !noResults && misread.isEmpty()) {
        // The rows past those the file holds whole are those of a new file
        // of its edition: a short file keeps its tournament, and its next
        // save gives it back whole.
        const QStringList builtIn = BuiltInRows(*this, fit.language);
        bool completed = false;
        for (int i = 1; i <= kFileRows; ++i) {
            if (i <= fit.wholeRows) {
                Riga[i] = read.rows[i];
                if (const auto bytes = read.bytes.find(i); bytes != read.bytes.end())
                    rowsAsRead_[i] = {Riga[i], bytes->second};
                continue;
            }
            Riga[i] = builtIn.value(i - 1);
            completed = completed || !Riga[i].isEmpty();
        }
        TakeAsOwnPlaceholder(Riga, rowsAsRead_, core::PlaceholderText(texts.otherEdition), DaStabilireTxt);
        databaseLanguage_ = fit.language;
        databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
        // What differs from the file is told once: it is a change to save.
        databaseDiffersFromFile_ = completed || read.pastLastRow;
        if (databaseDiffersFromFile_)
            fw::ShowMessage(DifferenceNotice(*this, read, fit, completed));
        return;
    }

    // Start on the built-in data in memory, and say why: the user's file
    // stays as it is until they confirm replacing it.
    const QStringList builtIn = BuiltInRows(*this, AppLanguage);
    for (int i = 1; i <= kFileRows; ++i)
        Riga[i] = builtIn.value(i - 1);
    DatabaseUnread = fw::PathTaken(path);
    databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
    // No file could be made in a folder start-up has already told about.
    if (problem && !DatabaseUnread && FolderRefused)
        return;
    const QString folder = core::FolderOf(path);
    const QString shown = QString::fromUtf8(texts.builtInShown);
    const QString kept = QString::fromUtf8(texts.fileKept);
    // A link to a file not made yet: a save makes it there, asking nothing.
    const QString linked = problem.kind == fw::FileProblem::Kind::Missing && QFileInfo(path).isSymLink()
                               ? fw::WrittenPath(path)
                               : QString();
    QString message;
    if (!linked.isEmpty())
        message = Filled(texts.dangling, NomeDB, folder, QDir::toNativeSeparators(linked)) + shown
                  + (fw::FolderRefusal(QFileInfo(linked).absolutePath()) == 0 ? QString::fromUtf8(texts.createdOnSave)
                                                                              : QString("."));
    else if (noResults)
        message = Filled(texts.noResults, NomeDB, folder) + shown + kept;
    else if (!DatabaseUnread)
        message = Filled(texts.notCreated, NomeDB, folder, Reason(*this, created ? created : problem)) + shown + ".";
    else
        message = Filled(texts.notRead, NomeDB, folder, problem ? Reason(*this, problem) : misread) + shown + kept;
    fw::ShowMessage(message);
}

bool App::ScriviDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    bool passwordLeftOut = false;
    const fw::FileProblem problem =
        WriteRows(path, NomeDB, Riga, rowsAsRead_, core::FixedCaptions(databaseLanguage_), &passwordLeftOut);
    if (passwordLeftOut)
        proxyPassword_->leftOutOfFile();
    if (problem) {
        // The folder that refused: a symbolic link's target's, or the copy's.
        const Texts& texts = TextsFor(*this);
        const QString failed =
            problem.folder.isEmpty() ? core::FolderOf(path) : QDir::toNativeSeparators(problem.folder);
        if (problem.kind == fw::FileProblem::Kind::CopyNotKept)
            fw::ShowMessage(Filled(texts.copyNotKept, NomeDB, core::FolderOf(path), failed, Reason(*this, problem)));
        else if (problem.kind == fw::FileProblem::Kind::LineTooLong)
            fw::ShowMessage(Filled(texts.notSaved, NomeDB, failed, QString::fromUtf8(texts.settingsTooLong)));
        else
            fw::ShowMessage(Filled(texts.notSaved, NomeDB, failed, Reason(*this, problem)));
        return false;
    }
    // The file is now what this window wrote.
    DatabaseUnread = false;
    databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
    return true;
}

void App::dropPasswordFromFile(const QString& key, const QString& password)
{
    // Only the file this window read or last wrote, and only the password
    // its own settings row gives to that proxy and user. The bytes checked
    // are the bytes edited: read once.
    if (DatabaseUnread)
        return;
    const QString path = fw::ApplicationFile(NomeDB);
    QByteArray bytes;
    if (fw::ReadFileBytes(path, kLargestFile, &bytes) || fw::BytesFingerprint(bytes) != databaseFingerprint_)
        return;
    const qsizetype row = SettingsRowStart(bytes);
    if (row >= bytes.size())
        return;
    const QString settings = QString::fromUtf8(LineAt(bytes, row));
    if (core::ProxyPasswordKey(fw::NthField(settings, db::kFieldSeparator, db::kProxyServerField),
                               fw::NthField(settings, db::kFieldSeparator, db::kProxyUserField))
            != key
        || fw::NthField(settings, db::kFieldSeparator, db::kProxyPasswordField) != fw::Base64(password))
        return;
    // Only the password field changes: every other byte, line ends included, stays as
    // it stands on disk, and unsaved changes stay unsaved.
    fw::TextOutput file(path, {.inPlaceBackup = core::InPlaceCopy(path), .backupContent = [](const QByteArray& old) {
                                   return FileWithoutPasswordUnlessKept(old, {});
                               }});
    file.writeBytes(FileWithoutPasswordUnlessKept(bytes, {}));
    if (file.close())
        databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
}

void App::CreaNuovoDatabase()
{
    // A failed creation leaves no file: the read that follows reports it.
    CreateFromBuiltIn(*this);
}

bool App::fileUnchangedSinceSeen() const
{
    return !DatabaseUnread && fw::FileFingerprint(fw::ApplicationFile(NomeDB), kLargestFile) == databaseFingerprint_;
}

bool App::SostituzioneConsentita()
{
    const QString path = fw::ApplicationFile(NomeDB);
    // Anything but a regular file is never written: the write says so.
    if (!fw::FileExists(path))
        return true;
    const Texts& texts = TextsFor(*this);
    const QString folder = core::FolderOf(path);
    if (DatabaseUnread)
        return fw::AskYesNoDefaultNo(Filled(texts.replaceUnread, NomeDB, folder));
    if (fileUnchangedSinceSeen())
        return true;
    return fw::AskYesNoDefaultNo(Filled(texts.replaceChanged, NomeDB, folder));
}

void App::ScriviRigaImpostazioni()
{
    // A difference no number holds counts as none, here as everywhere else.
    if (!std::isfinite(TimeZoneSecondsDiff))
        TimeZoneSecondsDiff = 0;
    // The password stays out of the row while the credential store keeps it.
    const QString password = ProxyPasswordInStore() ? QString() : fw::Base64(ProxyPassword);
    Riga[db::kSettingsRow] = SettingsRow(GruppoAttivo, TimeZoneSecondsDiff, ProxyServer, ProxyUserName, password);
}

qint64 App::SettingsRowBytes(const QString& server, const QString& userName, const QString& password) const
{
    const double seconds = std::isfinite(TimeZoneSecondsDiff) ? TimeZoneSecondsDiff : 0;
    return SettingsRow(GruppoAttivo, seconds, server, userName, fw::Base64(password)).toUtf8().size();
}

void App::LeggiRigaImpostazioni()
{
    const QString& row = Riga[db::kSettingsRow];
    GruppoAttivo = fw::ToInt(fw::Val(fw::NthField(row, db::kFieldSeparator, db::kActiveGroupField)));
    // Group rows exist for groups 1 to 4 only.
    if (GruppoAttivo < 1 || GruppoAttivo > 4)
        GruppoAttivo = 1;
    TimeZoneSecondsDiff = fw::Val(fw::NthField(row, db::kFieldSeparator, db::kTimeZoneHoursField)) * 3600;
    if (!std::isfinite(TimeZoneSecondsDiff))
        TimeZoneSecondsDiff = 0;
    ProxyServer = fw::NthField(row, db::kFieldSeparator, db::kProxyServerField);
    ProxyUserName = fw::NthField(row, db::kFieldSeparator, db::kProxyUserField);
    // A password in the row goes to the store, and the file sheds it once
    // the store has it; else the store is asked for one, whose answer comes
    // after start-up, which does not wait for it.
    const QString stored = fw::NthField(row, db::kFieldSeparator, db::kProxyPasswordField);
    ProxyPassword = fw::DecodeBase64(stored);
    proxyPassword_->lookUp(!stored.isEmpty());
}

bool App::SalvaDatabase()
{
    // The file on disk is the user's until they agree to replace it.
    if (!SostituzioneConsentita())
        return false;
    // The password goes to the credential store without waiting for it;
    // until the store has taken it, the settings row keeps it in an
    // owner-only file, so a store that fails or never answers loses nothing.
    proxyPassword_->save();
    ScriviRigaImpostazioni();
    AggiornaDatiGruppo(GruppoAttivo);
    AggiornaRisultatiTabellone();
    // A failed write has told the user why.
    return ScriviDatabase();
}

void App::ComandoSalva()
{
    // Unsaved changes stay marked until a write has completed.
    if (SalvaDatabase())
        SegnaSalvato();
}
