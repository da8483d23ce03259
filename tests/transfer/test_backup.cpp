/*
 * Tests the backup archive end to end. BackupArchive::write packs a program folder's store and
 * settings files into a zip marked by its comment, and BackupArchive::restore puts them back into
 * another folder, keeping the files it replaced in previousFolder(). The helpers read and build
 * zips directly with libzip. That lets a test check entries byte for byte and craft archives that
 * a restore must refuse: unmarked, truncated, too large, linked or holding foreign names. Each
 * case starts from fresh ProgramDir folders filled by programFiles, and the last case drives the
 * same work through the main window's menu commands, with queued file choices and recorded
 * messages.
 */
#include "platform/ProfileFile.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "transfer/BackupArchive.h"

#include <QComboBox>
#include <QDir>
#include <sys/stat.h>
#include <zip.h>

namespace {
// The entries of an archive with their contents, and its comment under "#comment".
QMap<QString, QByteArray> contents(const QString& archive) {
    QMap<QString, QByteArray> out;
    int error = 0;
    // An archive that cannot be opened gives an empty map, without even the "#comment" key, so a
    // test comparing keys sees the failure.
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!za) return out;
    int length = 0;
    // ZIP_FL_ENC_RAW returns the comment bytes as stored, with no conversion, so a comparison with
    // the mark checks its exact bytes.
    const char* comment = zip_get_archive_comment(za, &length, ZIP_FL_ENC_RAW);
    // "#" sorts before digits and letters, so in backupTwiceIntoOneArchive this key comes first in
    // keys().
    out["#comment"] = comment ? QByteArray(comment, length) : QByteArray();
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's uncompressed size, so zip_fread fills it exactly
        // for an intact entry.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // Keys are the full entry names with their folders, so "sub/dir/database.mdb" stays apart
        // from a bare "database.mdb".
        out[QString::fromUtf8(st.name)] = data;
    }
    // zip_discard closes the archive without writing anything back, so reading never changes the
    // file under test.
    zip_discard(za);
    return out;
}

// Writes an archive of named entries with a comment (none when null).
void makeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries, const char* comment) {
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the file exists, so each call alone
    // defines the entries.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& e : entries) {
        QByteArray* data = new QByteArray(e.second); // freed with the archive
        zip_source_t* src = zip_source_buffer(za, data->constData(), zip_uint64_t(data->size()), 0);
        // ZIP_FL_OVERWRITE lets a later entry of the same name replace an earlier one instead of
        // failing the add.
        zip_file_add(za, e.first.toUtf8().constData(), src, ZIP_FL_OVERWRITE);
    }
    // The comment is written exactly as given, so the "NEW_MY_BOOKMARK" row checks that a restore
    // compares the mark with its letter case.
    if (comment) zip_set_archive_comment(za, comment, zip_uint16_t(qstrlen(comment)));
    // Nothing reaches the disk before zip_close, which writes every added entry and the comment.
    zip_close(za);
}

// A program directory with a store holding one Bookmark titled as given, and settings files.
void programFiles(ProgramDir& dir, const QString& title, const QByteArray& settings) {
    // The store opened on the folder is the database.mdb that the tests later read and compare
    // byte for byte.
    Database db;
    db.open(dir.path());
    addBookmark(db, {"ann", "News", "Daily", title, "http://x/"});
    dir.write("myini.ini", settings);
    // search.ini is written too, so that backupTwiceIntoOneArchive finds it among the archived
    // settings files.
    dir.write("search.ini", "[sum total]\ncount=0\n");
}

// Marks an entry of an archive as a symbolic link, as an archive made on a Unix system would.
void markAsLink(const QString& path, const char* entry) {
    int error = 0;
    // Opened without ZIP_TRUNCATE, so the entries stay and only the attributes of one of them
    // change.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), 0, &error);
    QVERIFY(za);
    const zip_int64_t i = zip_name_locate(za, entry, 0);
    QVERIFY(i >= 0);
    // Unix external attributes keep the file mode in the upper 16 bits; S_IFLNK there marks the
    // entry as a link whose data, here "/etc/passwd", is its target.
    QVERIFY(zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16) == 0);
    // The changed attributes are only written at zip_close, so its result is checked too.
    QVERIFY(zip_close(za) == 0);
}

// The mode bits of a file, as "ls -l" counts them.
int modeOf(const QString& path) {
    struct stat st;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, so a file private to its owner reads 0600; a missing path gives -1.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The titles of every stored row, read by querying the store in the folder.
QStringList titles(const ProgramDir& dir) {
    return storedValues(dir.path(), "select name from my_address");
}
} // namespace

// Each slot builds its own folders, so the cases share no files or state.
class BackupTest : public QObject {
    Q_OBJECT
  private slots:
    // Writing into an existing archive keeps foreign entries and replaces ours, so kept.txt stays
    // and myini.ini holds the second write's text. other.MDB shows that a store with the suffix in
    // another letter case is taken, while notes.txt and sub/deep.mdb show that other files and
    // subfolders are not.
    void backupTwiceIntoOneArchive() {
        ProgramDir dir;
        programFiles(dir, "First", "[common]\nlast user=ann\n");
        dir.write("other.MDB", dir.read("database.mdb")); // another store lying here
        dir.write("notes.txt", "not part of a backup");
        QDir().mkpath(dir.file("sub"));
        dir.write("sub/deep.mdb", "folders below are not searched");
        ProgramDir out;
        // b.zip starts as an unmarked archive holding someone else's entry, so the write must add
        // to it rather than replace it.
        makeArchive(out.file("b.zip"), {{"kept.txt", "an entry of someone else"}}, nullptr);
        BackupArchive::write(out.file("b.zip"), dir.path());
        // The settings change between the two writes, so the archive's copy shows which write won.
        dir.write("myini.ini", "[common]\nlast user=bob\n");
        BackupArchive::write(out.file("b.zip"), dir.path());
        const QMap<QString, QByteArray> c = contents(out.file("b.zip"));
        QCOMPARE(c.keys(), QStringList({"#comment", "database.mdb", "kept.txt", "myini.ini", "other.MDB",
                                        "search.ini"}));
        // The comment is the mark a restore looks for; the rows of badArchivesChangeNothing show
        // that a missing mark, or one in another letter case, is refused.
        QCOMPARE(c["#comment"], QByteArray("new_my_bookmark"));
        QCOMPARE(c["myini.ini"], QByteArray("[common]\nlast user=bob\n")); // the newer copy
        QCOMPARE(c["database.mdb"], dir.read("database.mdb"));
        // and it comes back
        ProgramDir target;
        programFiles(target, "Other", "[common]\nlast user=zed\n");
        // The target holds different data ("Other", zed), so each value compared below can only
        // have come from the archive.
        QCOMPARE(BackupArchive::restore(out.file("b.zip"), target.path()),
                 BackupArchive::Restored::Succeeded);
        QCOMPARE(titles(target), QStringList({"First"}));
        QCOMPARE(target.read("myini.ini"), QByteArray("[common]\nlast user=bob\n"));
        QCOMPARE(target.read("other.MDB"), dir.read("other.MDB"));
        QVERIFY(!target.exists("kept.txt")); // not one of ours
        // No hidden .restore-* working folder remains after a restore that succeeded; QDir::Hidden
        // is needed because names starting with a dot are hidden.
        QCOMPARE(QDir(target.path()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // Bad archives change nothing, byte for byte.
    void badArchivesChangeNothing_data() {
        // kind picks how the archive is made wrong; result is the expected Restored value as an
        // int.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        // Invalid is expected where the archive reads but is not a backup of ours (no mark, mark
        // in another case, none of our files); Failed where it cannot be opened or its contents
        // are refused.
        QTest::newRow("another tool's zip") << "no mark" << int(BackupArchive::Restored::Invalid);
        QTest::newRow("mark in another case") << "other case" << int(BackupArchive::Restored::Invalid);
        QTest::newRow("truncated") << "truncated" << int(BackupArchive::Restored::Failed);
        QTest::newRow("empty file") << "empty" << int(BackupArchive::Restored::Failed);
        QTest::newRow("not a zip") << "text" << int(BackupArchive::Restored::Failed);
        QTest::newRow("garbage store") << "garbage store" << int(BackupArchive::Restored::Failed);
        QTest::newRow("too large") << "too large" << int(BackupArchive::Restored::Failed);
        QTest::newRow("marked, but none of our files")
            << "none of ours" << int(BackupArchive::Restored::Invalid);
        QTest::newRow("a link under a settings name") << "link" << int(BackupArchive::Restored::Failed);
        QTest::newRow("settings that are not settings")
            << "not settings" << int(BackupArchive::Restored::Failed);
    }
    void badArchivesChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(int, result);
        // The source holds a real store, so only the defect each kind adds makes the archive
        // wrong.
        ProgramDir source;
        programFiles(source, "Archived", "[common]\nlast user=archived\n");
        ProgramDir out;
        const QString zip = out.file("b.zip");
        const QByteArray store = source.read("database.mdb");
        if (kind == "no mark") makeArchive(zip, {{"database.mdb", store}}, nullptr);
        if (kind == "other case") makeArchive(zip, {{"database.mdb", store}}, "NEW_MY_BOOKMARK");
        // A store of garbage bytes beside a settings file must be refused before anything in the
        // target is replaced.
        if (kind == "garbage store")
            makeArchive(zip, {{"myini.ini", "x"}, {"database.mdb", "garbage"}}, "new_my_bookmark");
        // This archive is a valid backup; only the limit set below makes it fail.
        if (kind == "too large") makeArchive(zip, {{"database.mdb", store}}, "new_my_bookmark");
        if (kind == "none of ours") makeArchive(zip, {{"readme.txt", "hello"}}, "new_my_bookmark");
        if (kind == "link") {
            // myini.ini holds a path, and marking the entry as a Unix link turns it into a link
            // pointing outside the target.
            makeArchive(zip, {{"database.mdb", store}, {"myini.ini", "/etc/passwd"}}, "new_my_bookmark");
            markAsLink(zip, "myini.ini");
        }
        // The same entries without the link mark: a path is not settings text, and the test
        // expects the restore to refuse it.
        if (kind == "not settings")
            makeArchive(zip, {{"database.mdb", store}, {"myini.ini", "/etc/passwd"}}, "new_my_bookmark");
        // A genuine backup cut to half its size loses the directory a zip keeps at its end, so it
        // cannot be opened.
        if (kind == "truncated") {
            BackupArchive::write(zip, source.path());
            QFile f(zip);
            f.open(QIODevice::ReadWrite);
            f.resize(f.size() / 2);
        }
        // An empty file and plain text are not zips at all and give Failed, not Invalid.
        if (kind == "empty") out.write("b.zip", "");
        if (kind == "text") out.write("b.zip", "this is not an archive\n");
        ProgramDir target;
        programFiles(target, "Live", "[common]\nlast user=live\n");
        // The target's bytes before the attempt; both must match exactly afterwards.
        const QByteArray before = target.read("database.mdb"), settings = target.read("myini.ini");
        BackupArchive::RestoreLimits limits;
        // One byte under the store's size, so for a 4096-byte store maxTotal is 4095 and the
        // archive's contents exceed it.
        if (kind == "too large") limits.maxTotal = store.size() - 1;
        // The enum is cast to int to match the fetched column.
        QCOMPARE(int(BackupArchive::restore(zip, target.path(), limits)), result);
        QCOMPARE(target.read("database.mdb"), before);
        QCOMPARE(target.read("myini.ini"), settings);
        // No previous generation is made either, so a refused restore leaves no trace in the
        // target.
        QVERIFY(!target.exists(BackupArchive::previousFolder()));
    }

    // A restore keeps the files it replaced as one previous generation; what it writes, and a new
    // archive, are their owner's alone; what a killed restore left behind goes at the next start.
    void restoreKeepsThePreviousGeneration() {
        ProgramDir source;
        programFiles(source, "Archived", "[common]\nlast user=archived\n");
        ProgramDir out;
        BackupArchive::write(out.file("b.zip"), source.path());
        // The archive holds the store and the settings, so it is written readable by its owner
        // alone.
        QCOMPARE(modeOf(out.file("b.zip")), 0600);
        ProgramDir target;
        programFiles(target, "Live", "[common]\nlast user=live\n");
        const QByteArray liveStore = target.read("database.mdb");
        // previousFolder() names a folder inside the target; appending "/" gives a prefix for the
        // files kept in it.
        const QString previous = BackupArchive::previousFolder() + "/";
        QCOMPARE(BackupArchive::restore(out.file("b.zip"), target.path()),
                 BackupArchive::Restored::Succeeded);
        QCOMPARE(titles(target), QStringList({"Archived"}));
        // The replaced live store and settings are found in the previous folder.
        QCOMPARE(target.read(previous + "database.mdb"), liveStore);
        QCOMPARE(target.read(previous + "myini.ini"), QByteArray("[common]\nlast user=live\n"));
        for (const char* name : {"database.mdb", "myini.ini", "search.ini"})
            QCOMPARE(modeOf(target.file(name)), 0600);
        // Mode 0700 lets only the owner list or open the kept copies.
        QCOMPARE(modeOf(target.file(BackupArchive::previousFolder())), 0700);
        // a second restore replaces that generation with what the first one restored
        const QByteArray restored = target.read("database.mdb");
        QCOMPARE(BackupArchive::restore(out.file("b.zip"), target.path()),
                 BackupArchive::Restored::Succeeded);
        QCOMPARE(target.read(previous + "database.mdb"), restored);
        QCOMPARE(target.read(previous + "myini.ini"), QByteArray("[common]\nlast user=archived\n"));

        // removeLeftovers must delete this folder together with its file while leaving
        // database.mdb beside it.
        QDir().mkpath(target.file(".restore-AbC123"));
        target.write(".restore-AbC123/database.mdb", QByteArray(1000, 'x'));
        BackupArchive::removeLeftovers(target.path());
        QVERIFY(!target.exists(".restore-AbC123"));
        QVERIFY(target.exists("database.mdb"));
    }

    // Only the program's own kinds of file come back, each by its bare name.
    void onlyOurFilesComeBack() {
        ProgramDir source;
        programFiles(source, "Archived", "[common]\nlast user=archived\n");
        ProgramDir out;
        // Only the store, nested in folders, is taken, and it lands under its bare name; names of
        // other kinds, and ones climbing out with "..", are left out.
        makeArchive(out.file("b.zip"),
                    {{"sub/dir/database.mdb", source.read("database.mdb")},
                     {"quorvel-bookmark", "#!/bin/sh\necho replaced\n"},
                     {"../x", "outside"},
                     {"..", "dots"},
                     {"libevil.so", "a library"},
                     {"run.sh", "a script"}},
                    "new_my_bookmark");
        ProgramDir target;
        programFiles(target, "Live", "[common]\nlast user=live\n");
        QCOMPARE(BackupArchive::restore(out.file("b.zip"), target.path()),
                 BackupArchive::Restored::Succeeded);
        QCOMPARE(titles(target), QStringList({"Archived"}));
        QCOMPARE(target.read("myini.ini"), QByteArray("[common]\nlast user=live\n")); // no myini.ini: kept
        for (const char* name : {"quorvel-bookmark", "x", "libevil.so", "run.sh"})
            QVERIFY2(!target.exists(name), name);
        // The target's parent folder is checked, where "../x" would land if its path were
        // followed.
        QVERIFY(!QFileInfo::exists(QFileInfo(target.path()).absolutePath() + "/x"));
    }

    // The commands: who may restore, the choosers, the messages, and the settings after a restore.
    void commands() {
        // The harness stands in for choosers and messages: s.files.queue supplies the next chosen
        // path, s.files.asked records each request, and s.messages records what was shown.
        MainWindowHarness h;
        // ann logs in; the administer account exists with password root, and its settings hold
        // latest=42.
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addAccount(db, "administer", "root");
                addBookmark(db, {"ann", "News", "Daily", "Paper", "http://p/"});
            },
            "[administer]\nlatest=42\n"));
        // ann is not the administrator, so the restore is refused with a message before any file
        // chooser opens.
        h.w->mainMenu().restore->trigger();
        QCOMPARE(h.s.messages.texts(),
                 QStringList({"Only Administer can execute \r  this Restore Operation"}));
        QVERIFY(h.s.files.asked.isEmpty());

        ProgramDir out;
        // The chosen name has no suffix; the backup adds .zip, so contents() reads all.zip.
        h.s.files.queue << out.file("all");
        h.w->mainMenu().backup->trigger();
        // The first save chooser starts in the home folder, and the chosen folder is then kept in
        // backupPath with a trailing slash.
        QCOMPARE(h.s.files.asked.last(),
                 "save Backup all users' bookmarks and settings to ZIP file [ZIP file (*.zip)] "
                 "in " +
                     QDir::homePath());
        QCOMPARE(h.s.messages.texts().last(), QString("Backup Bookmarks succeeds"));
        QVERIFY(contents(out.file("all.zip")).contains("database.mdb"));
        QCOMPARE(h.w->settings().backupPath, out.path() + "/");
        QCOMPARE(h.w->bookmarkList().rowCount(), 1); // the list is open again

        // after the backup: another Bookmark, and the administrator, typed in lower case, logs in
        {
            // A Bookmark added after the backup must be gone after the restore, which shows that
            // the store was replaced.
            Database db;
            db.open(h.dir.path());
            addBookmark(db, {"ann", "News", "Daily", "After the backup", "http://after/"});
        }
        h.loginWith("root");
        // Choosing administer loads its settings, so latest reads 42 from myini.ini.
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("administer"));
        h.w->chooseUser();
        QCOMPARE(h.w->settings().latest, 42);
        h.w->settings().latest = 7;                                                    // running, not saved
        ProfileFile(h.dir.file("myini.ini")).writeString("administer", "latest", "9"); // on disk meanwhile

        // The restore must take latest from the restored file, not the running 7 nor the 9 written
        // to disk.
        h.s.files.queue << out.file("all.zip");
        h.loginWith("root");
        h.w->mainMenu().restore->trigger();
        // The restore chooser opens in backupPath, the folder of the earlier backup.
        QCOMPARE(h.s.files.asked.last(),
                 "open Restore all users' bookmarks and settings from ZIP file [ZIP file "
                 "(*.zip)] in " +
                     out.path() + "/");
        QCOMPARE(h.s.messages.texts().last(), QString("Restore Bookmarks succeeds"));
        QCOMPARE(h.stored("select count(*) from my_address where name = 'After the backup'"),
                 QStringList({"0"}));
        // The window stays logged in after the restore.
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.w->settings().latest, 42); // from the restored file

        // an archive without the mark
        makeArchive(out.file("other.zip"), {{"database.mdb", "x"}}, nullptr);
        h.s.files.queue << out.file("other.zip");
        h.loginWith("root");
        h.w->mainMenu().restore->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Invalid backup file"));
        // The store still holds only the restored Paper row, so the refused archive replaced
        // nothing.
        QCOMPARE(h.stored("select count(*) from my_address"), QStringList({"1"}));
    }
};

// Application is used instead of QCoreApplication because the tests drive the main window.
QUORVEL_GUI_TEST_MAIN(BackupTest)
#include "test_backup.moc"
