/*
 * Checks that long use does not pile up memory and that failures are reported in one readable
 * line. The cases cover repeated mode switches, a window system that cannot start or has no
 * screen, an unusable scale factor, and site pages that cannot be opened. Several tests watch Qt's
 * messages through a recorder that is put in place before the code under test runs, so that
 * whatever that code logs or passes on ends up in the recorder's list. Errors that end the process
 * are provoked in a child process, whose exit and standard error are then compared. Most other
 * checks are tables whose rows run through one loop, each row traced by its name or value.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstddef>
#include <gmock/gmock.h>
#include <optional>
#include <sys/resource.h>

#include "MainWindowFixture.h"
#include "Words.h"
#include "controls/SiteLinks.h"
#include "program/WindowSystemStart.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

Q_LOGGING_CATEGORY(startUpLog, "queens.start-up")

// The bytes of heap allocated and not yet freed.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer puts its own allocator in place of malloc, so the C library's figures would
    // not show these allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 counts in size_t; the int fields of the older mallinfo would wrap on a large heap.
    return mallinfo2().uordblks;
#endif
}

// Takes the place of the message handler while it exists: records every message as
// "kind category: text".
class MessageRecorder {
public:
    // The list outlives each recorder, so a new one empties what an earlier test left in it.
    MessageRecorder() : previous(qInstallMessageHandler(record)) { messages.clear(); }
    // Puts back the handler found at construction. Anything that installs a handler of its own
    // during a recorder's life has to be gone before this runs, or its handler would be replaced
    // too early.
    ~MessageRecorder() { qInstallMessageHandler(previous); }

    // Static because a Qt message handler is a plain function with no object to write to. Two
    // recorders alive at once would share this list.
    static inline QStringList messages;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Indexed by QtMsgType, so the order must be that of its enumerators: QtInfoMsg has the
        // value 4, after QtFatalMsg, although it is less severe.
        static const char* const kinds[] = {"debug", "warning", "critical", "fatal", "info"};
        // One arg call with all three values fills the markers in a single pass, so a "%1" inside
        // a message's text stays as it is.
        messages.append(
            QStringLiteral("%1 %2: %3")
                .arg(QLatin1String(kinds[type]), QLatin1String(context.category), text));
    }

    const QtMessageHandler previous;
};

} // namespace

class ModeSwitchMemoryTest : public MainWindowFixture {
protected:
    // Clicks "program" and "speler" in turn, each switch shown before the next.
    void switchModes(int switches) {
        for (int i = 0; i < switches; ++i) {
            // An even count ends on the player button. Both calls in the test below are even, so
            // the two heap readings are taken in the same mode.
            click(i % 2 == 0 ? "programModeButton" : "playerModeButton");
            // Handles the repaint each click asked for; without it the repaints of many switches
            // could merge into one and leave the drawing code almost untested.
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(ModeSwitchMemoryTest, ThousandsOfSwitchesLeaveTheHeapInUseWhereItWas) {
    // The first switches draw every look the two buttons have.
    switchModes(20);
    // Read only after the warm-up, so that what is allocated once and kept, such as cached
    // drawings, does not count as growth.
    const std::size_t before = heapInUse();
    switchModes(4000);
    const std::size_t after = heapInUse();
    // The allowance is 307200 bytes over 4000 switches, so a steady leak of about 77 bytes a
    // switch fails. The sizes are unsigned: adding to `before` keeps a heap that shrank from
    // wrapping to a huge difference, and the subtraction is printed only on failure, when `after`
    // is the larger.
    EXPECT_LT(after, before + 300 * 1024)
        << "the heap in use grew by " << (after - before) << " bytes";
}

// The death tests run in a fresh copy of the test program: the window tests' threads are not
// copied along.
class WindowSystemStartTest : public ::testing::Test {
protected:
    // GoogleTest restores its flags after each test, so the style is set again before each one.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST(StartFailureTest, LineNamesWhatFailed) {
    // Two parts of this text turn up in the expected lines: the paragraph before the blank line is
    // the fallback when no message explains the failure, and the list after "are: ", without its
    // full stop, tells which plugins are installed.
    const QString fatal = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "minimal, offscreen, xcb.");
    const QString plugins = QStringLiteral("qt.qpa.plugin");
    // The message that marks the moment a plugin gave up. In the cases below the cause stands
    // before it in the list.
    const auto loadFailed = [&](const char* plugin) {
        return window::StartMessage{
            plugins, QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even "
                                    "though it was found.")
                         .arg(QLatin1String(plugin))};
    };
    // Each row holds the messages in the order they came. Display ":77" is quoted in the line,
    // while an empty display name becomes "DISPLAY is not set". For a plugin that failed, the
    // reason is taken from a message before the load failure, in the category "default" or the
    // plugin's own, such as "qt.qpa.eglfs" for "eglfs". The wayland row surrounds the reason with
    // a message of another plugin's category and one that came too late, and neither may be
    // chosen.
    const struct {
        const char* what;
        QList<window::StartMessage> messages;
        const char* line;
    } cases[] = {
        {"no X display reachable",
         {{QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect to display :77")},
          loadFailed("xcb")},
         "queens-puzzle: could not open display \":77\""},
        {"no X display named",
         {{QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect to display ")},
          loadFailed("xcb")},
         "queens-puzzle: could not open a display: DISPLAY is not set"},
        {"a plugin not installed",
         {{plugins, QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"")}},
         "queens-puzzle: the window-system plugin \"wayland\" is not installed; installed are: "
         "minimal, offscreen, xcb"},
        {"a plugin that could not start, and said why",
         {{QStringLiteral("qt.qpa.xcb"), QStringLiteral("not the plugin's own")},
          {QStringLiteral("default"),
           QStringLiteral("Failed to create wl_display (No such file or directory)")},
          loadFailed("wayland"),
          {QStringLiteral("default"), QStringLiteral("after the plugin gave up")}},
         "queens-puzzle: the window-system plugin \"wayland\" could not start: Failed to create "
         "wl_display (No such file or directory)"},
        {"a plugin that could not start, and said why in its own category",
         {{QStringLiteral("qt.qpa.eglfs"), QStringLiteral("no screen")}, loadFailed("eglfs")},
         "queens-puzzle: the window-system plugin \"eglfs\" could not start: no screen"},
        {"a plugin that could not start silently",
         {loadFailed("eglfs")},
         "queens-puzzle: the window-system plugin \"eglfs\" could not start"},
        {"anything else",
         {},
         "queens-puzzle: the window system could not be started: This application failed to start "
         "because no Qt platform plugin could be initialized. Reinstalling the application may "
         "fix this problem."},
    };
    for (const auto& [what, messages, line] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(window::startFailureLine(messages, fatal).toStdString(), line);
    }
}

TEST(StartFailureTest, NoScreenLineSaysWhatThePluginSaid) {
    // Two of these messages are in the category "default"; the later one is expected in the line.
    const QList<window::StartMessage> linuxfb{
        {QStringLiteral("qt.core.qstandardpaths"), QStringLiteral("not the plugin's own")},
        {QStringLiteral("default"),
         QStringLiteral("Unable to figure out framebuffer device. Specify it manually.")},
        {QStringLiteral("default"), QStringLiteral("linuxfb: Failed to initialize screen")}};
    EXPECT_EQ(window::noScreenLine(linuxfb, QStringLiteral("linuxfb")).toStdString(),
              "queens-puzzle: the window-system plugin \"linuxfb\" has no screen: linuxfb: Failed "
              "to initialize screen");
    // With no message to quote, the line ends after "has no screen", without a trailing colon.
    EXPECT_EQ(window::noScreenLine({}, QStringLiteral("vnc")).toStdString(),
              "queens-puzzle: the window-system plugin \"vnc\" has no screen");
}

// Qt would take these as they are and show no window; what it cannot read, it ignores itself.
TEST(StartFailureTest, ScaleFactorNoScreenCanHaveIsDropped) {
    const QByteArray name("QT_SCALE_FACTOR");
    // Kept to be restored at the end, because the tests of the window's scale read this variable
    // too.
    const QByteArray before = qgetenv(name);
    // "nan" and "inf" do parse as numbers, yet are dropped like zero and negative values. "two" is
    // no number at all and stays set, which leaves it to Qt.
    const struct {
        const char* value;
        bool dropped;
    } cases[] = {{"0", true},   {"-1.5", true}, {"0.0", true},  {"nan", true},
                 {"inf", true}, {"1.5", false}, {"0.5", false}, {"two", false}};
    for (const auto& [value, dropped] : cases) {
        SCOPED_TRACE(value);
        qputenv(name, value);
        testing::internal::CaptureStderr();
        window::dropUnusableScaleFactor();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(qEnvironmentVariableIsSet(name), !dropped);
        // For "0" the whole output has to be "queens-puzzle: QT_SCALE_FACTOR=0 is no scale factor;
        // it is ignored" and a newline. A value that is kept must print nothing.
        EXPECT_EQ(said, dropped ? std::string("queens-puzzle: QT_SCALE_FACTOR=") + value +
                                      " is no scale factor; it is ignored\n"
                                : std::string());
    }
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull, unlike isEmpty, restores either state exactly.
    if (before.isNull())
        qunsetenv(name);
    else
        qputenv(name, before);
}

TEST_F(WindowSystemStartTest, FatalErrorWhileStartingEndsWithExitStatusOneAndOneLine) {
    // The block runs in the child, and `start` is still alive when qFatal is called: that is what
    // turns the usual abort into exit status 1. The matcher reads the child's standard error,
    // where the warning held back must not appear.
    EXPECT_EXIT(
        {
            const window::WindowSystemStart start;
            qCWarning(startUpLog, "something to hold back");
            qFatal("no platform plugin could be initialized");
        },
        testing::ExitedWithCode(1),
        AllOf(HasSubstr("queens-puzzle: the window system could not be started: no platform "
                        "plugin could be initialized\n"),
              Not(HasSubstr("something to hold back"))));
}

TEST_F(WindowSystemStartTest, OnceStartedAFatalErrorAbortsAgain) {
    // The optional lets `start` end before qFatal within one block. The zeroed rlimit sets both
    // the soft and the hard limit to 0, so the abort leaves no core file; it applies to the child
    // alone.
    EXPECT_EXIT(
        {
            const rlimit noCoreFile{};
            setrlimit(RLIMIT_CORE, &noCoreFile);
            std::optional<window::WindowSystemStart> start;
            start.emplace();
            start.reset();
            qFatal("a failed check");
        },
        testing::KilledBySignal(SIGABRT), HasSubstr("a failed check"));
}

TEST_F(WindowSystemStartTest, MessagesWhileStartingGoOutOnceStartedAsTheyCame) {
    // Made before `start`, so that it is the handler in place when `start` begins and the one that
    // receives the held messages when it ends.
    const MessageRecorder recorder;
    {
        const window::WindowSystemStart start;
        qCWarning(startUpLog, "first");
        qCInfo(startUpLog, "second");
        // Checked while `start` still exists: both messages are held, and none has been passed on
        // yet.
        EXPECT_TRUE(MessageRecorder::messages.isEmpty());
    }
    // Logged after `start` has ended, so it shows that messages flow directly again and land
    // behind the held ones.
    qCWarning(startUpLog, "third");
    EXPECT_EQ(MessageRecorder::messages,
              (QStringList{QStringLiteral("warning queens.start-up: first"),
                           QStringLiteral("info queens.start-up: second"),
                           QStringLiteral("warning queens.start-up: third")}));
}

TEST(SiteLinksTest, BareNameIsAPageOnlyWhereItExistsBesideTheProgram) {
    // A program copied to a folder of its own, with one page of the site beside it and no
    // installed site above it.
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir programDir(scratch.filePath(QStringLiteral("x")));
    // Creates the folder "x" itself, which QDir's constructor does not do.
    ASSERT_TRUE(programDir.mkpath(QStringLiteral(".")));
    ASSERT_TRUE(programDir.mkpath(QStringLiteral("site")));
    QFile besideProgram(programDir.filePath(QStringLiteral("site/index.html")));
    // Opening for writing creates the file, and it may stay empty. This has to come before the
    // table, since canonicalFilePath returns an empty string for a file that does not exist.
    ASSERT_TRUE(besideProgram.open(QIODevice::WriteOnly));

    const struct {
        const char* setting;
        std::optional<QUrl> url;
    } cases[] = {
        {"index.html",
         QUrl::fromLocalFile(QFileInfo(besideProgram.fileName()).canonicalFilePath())},
        {"queens-nl.html", std::nullopt},
        {"https://example.org/queens-nl.html",
         QUrl(QStringLiteral("https://example.org/queens-nl.html"))},
    };
    for (const auto& [setting, url] : cases) {
        SCOPED_TRACE(setting);
        // The full https address comes back unchanged, although its last part is the very name
        // that gives no page when it stands alone.
        EXPECT_EQ(window::resolvePageUrl(QString::fromLatin1(setting), programDir), url);
    }
}

// A windowed program's standard error is seen by nobody: the player is told in a dialog, which a
// screen reader reads out as an alert.
TEST(SiteLinksTest, MissingPageOpensNothingAndSaysSoInADialogAndOneLine) {
    const FakeOpener desktop;
    const MessageRecorder recorder;
    QWidget window;
    window.setWindowTitle(QStringLiteral("queens puzzle"));
    window.show();
    window::openPage(QStringLiteral("no-such-page.html"), &window);
    EXPECT_TRUE(desktop.urls().isEmpty());
    // The platform may add warnings of its own about the dialog.
    const QStringList lines = MessageRecorder::messages.filter(QStringLiteral("queens-puzzle:"));
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_THAT(lines.front().toStdString(),
                AllOf(HasSubstr("no page \"no-such-page.html\""), Not(HasSubstr("\n"))));

    // Found only if openPage made the dialog a descendant of the window it was given.
    auto* dialog = window.findChild<QMessageBox*>();
    ASSERT_NE(dialog, nullptr) << "no dialog";
    EXPECT_TRUE(dialog->isVisible()) << "not shown, or shown and closed before openPage returned";
    EXPECT_EQ(dialog->text(), words::pageMissing.arg(QStringLiteral("no-such-page.html")));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("queens puzzle"));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    // Closed, the dialog stays, hidden, for a screen reader that still asks after its objects,
    // and shows again for the next page that cannot be opened.
    const QPointer<QMessageBox> closed = dialog;
    QTest::keyClick(dialog, Qt::Key_Escape);
    // deleteLater only posts an event, and the destruction happens when that event is delivered.
    // Delivering it here makes a dialog that deletes itself on closing vanish at once, which turns
    // the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(closed.isNull()) << "deleted as it closed";
    EXPECT_FALSE(closed->isVisible());
    window::openPage(QStringLiteral("other-page.html"), &window);
    // Still one dialog after two failures: the second call reused the hidden one and replaced its
    // text.
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 1);
    EXPECT_TRUE(closed->isVisible());
    EXPECT_EQ(closed->text(), words::pageMissing.arg(QStringLiteral("other-page.html")));
}

// Where the desktop hands a page to an opener that finds the browser, the page is opened or not
// only once the opener ends: the window learns its end without waiting for it, and says why where
// it failed, in the dialog and in one line.
TEST(SiteLinksTest, WhatTheOpenerAnswersIsToldInTheDialog) {
    // The dereference needs the page to be found from the test program's own folder. The result is
    // also the address the opener should be handed.
    const QUrl page = *window::resolvePageUrl(QStringLiteral("queens-nl.html"),
                                              QDir(QCoreApplication::applicationDirPath()));
    // `answer` is the shell command the fake opener ends with, and nullptr stands for no opener.
    // Status 3 means no browser, 2 a missing page, and 1, 4 or a signal a browser that failed.
    // `handed` is empty where nothing could be opened: in the last row the missing file is noticed
    // first, so the opener's "exit 0" never comes into play. `said` without a value means success.
    const struct {
        const char* what;
        const char* setting;
        const char* answer;
        QList<QUrl> handed;
        std::optional<QString> said;
    } cases[] = {
        {"opened", "queens-nl.html", "exit 0", {page}, std::nullopt},
        {"no method to open it with", "queens-nl.html", "exit 3", {page}, words::noBrowser},
        {"the browser it found failed", "queens-nl.html", "exit 4", {page}, words::browserFailed},
        {"a wrong command line", "queens-nl.html", "exit 1", {page}, words::browserFailed},
        {"the file gone before it looked", "queens-nl.html", "exit 2", {page}, words::pageMissing},
        {"ended by a signal", "queens-nl.html", "kill -KILL $$", {page}, words::browserFailed},
        {"no opener at all", "queens-nl.html", nullptr, {}, words::noBrowser},
        {"a file address of no file", "file:///nowhere/x.html", "exit 0", {}, words::pageMissing},
    };
    for (const auto& [what, setting, answer, handed, said] : cases) {
        SCOPED_TRACE(what);
        const MessageRecorder recorder;
        const FakeOpener opener(answer);
        QWidget window;
        window.setWindowTitle(QStringLiteral("queens puzzle"));
        window.show();
        window::openPage(QString::fromLatin1(setting), &window);
        EXPECT_EQ(opener.urls(), handed);
        const QStringList lines =
            MessageRecorder::messages.filter(QStringLiteral("queens-puzzle:"));
        auto* dialog = window.findChild<QMessageBox*>();
        // A page that opened must leave neither a dialog nor a line, so the checks below do not
        // apply.
        if (!said) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(lines, QStringList());
            continue;
        }
        ASSERT_NE(dialog, nullptr) << "no dialog";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->text(), said->arg(QString::fromLatin1(setting)));
        // A failed assertion ends the whole test, not just this row, so the lines found are
        // printed with it.
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_THAT(lines.front().toStdString(), Not(HasSubstr("\n")));
    }
}
