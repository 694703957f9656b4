// The Qt backend while a job runs, with real Qt events: keys and clicks given during a job, and
// those still queued when it ends, act on nothing; the window shows the wait cursor, paints
// (its button drawn disabled, an expose answered) and goes back to normal; the job's progress
// reaches the desktop's launcher entry on a session bus. The job is made long at the host
// layer's seam (support/slow_job.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QComboBox>
#include <QDBusMessage>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/pulse.h"
#include "shared/shell/window_job_ui.h"
#include "support/qt/shown_window.h"
#include "support/sample_form.h"
#include "support/slow_job.h"

namespace {

using namespace std::chrono_literals;
using testing_support::SampleForm;
using testing_support::SlowJob;

struct Shown : testing_support::ShownWindow<SampleForm> {
  QLineEdit* Path() const { return Widget<QLineEdit>(form.path); }
  QPushButton* Go() const { return Widget<QPushButton>(form.go); }
  QImage Grab() const { return window->screen()->grabWindow(window->winId()).toImage(); }
};

// Calls `act` from the event filter of `watched` at each event of `type`.
class EventWatch : public QObject {
 public:
  EventWatch(QObject* watched, QEvent::Type type, std::function<void()> act) : type_(type), act_(std::move(act)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) act_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> act_;
};

void PostKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PostClick(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(at);
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {}));
}

// Space and a click on the job's button, a click on the check box or the list, typing in a box, given
// while the job runs (QTest's events, from a timer the job's pumps run) and posted as it ends
// (queued behind its last act, for the toolkit to hand over afterwards): none of them acts, the
// job runs once and the window is as the job left it.
TEST(QtJobs, KeysAndClicksGivenDuringAJobOrQueuedAtItsEndRunNothingAfterIt) {
  Shown shown;
  auto& form = shown.form;
  const SlowJob slow(30, 20ms);
  form.job = [&] {
    form.go->SetEnabled(false);
    slow();
    form.go->SetEnabled(true);
  };
  int givenDuring = 0;
  bool waitCursor = false, listOpened = false;
  QTimer during;
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (!form.JobRunning()) return;
    ++givenDuring;
    waitCursor = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    QTest::keyClick(shown.Go(), Qt::Key_Space);
    QTest::mouseClick(shown.Go(), Qt::LeftButton);
    QTest::mouseClick(shown.Widget(form.check), Qt::LeftButton);
    QTest::keyClicks(shown.Path(), "typed");
    QTest::keyClick(shown.Path(), Qt::Key_Return);
    QTest::mouseClick(shown.Widget(form.list), Qt::LeftButton);  // would open the list's popup
    listOpened = listOpened || shown.Widget<QComboBox>(form.list)->view()->isVisible();
  });
  during.start(30);
  bool posted = false;
  const EventWatch atTheEnd(shown.Go(), QEvent::EnabledChange, [&] {
    if (!shown.Go()->isEnabled() || posted) return;
    posted = true;  // the job's last act: what comes now is queued until it has ended
    PostKey(shown.Go(), Qt::Key_Space, " ");
    PostClick(shown.Go());
    PostClick(shown.Widget(form.check));
    PostKey(shown.Path(), Qt::Key_A, "a");
    PostKey(shown.Path(), Qt::Key_Return);
  });
  const std::string text = form.path->Text();

  QTest::mouseClick(shown.Go(), Qt::LeftButton);
  during.stop();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  EXPECT_GT(givenDuring, 0) << "the job's pumps ran no timer";
  EXPECT_TRUE(waitCursor);
  EXPECT_TRUE(posted);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(form.checkClicks, 0);
  EXPECT_FALSE(listOpened) << "a click reached the list's widget";
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(form.path->Text(), text);
  EXPECT_EQ(shown.Path()->text().toStdString(), text);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the cursor is the normal one again
  EXPECT_TRUE(shown.Go()->hasFocus());
  // Afterwards the window takes input again.
  QTest::keyClick(shown.Go(), Qt::Key_Space);
  EXPECT_EQ(form.presses, 2);
}

// While the job runs the window is painted: its disabled button shows disabled, and an expose
// (the window uncovered) is answered at once; afterwards it shows as before.
TEST(QtJobs, TheWindowIsPaintedWhileItsJobRuns) {
  Shown shown;
  auto& form = shown.form;
  QApplication::processEvents();
  const QRect button = shown.Go()->geometry();
  const QImage before = shown.Grab().copy(button);
  const SlowJob slow(30, 20ms);
  form.job = [&] {
    form.go->SetEnabled(false);
    slow();
    form.go->SetEnabled(true);
  };
  QImage during;
  int paintsAfterExpose = -1;
  int paints = 0;
  const EventWatch painted(shown.window, QEvent::Paint, [&] {
    if (form.JobRunning()) ++paints;
  });
  QTimer look;
  look.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    during = shown.Grab().copy(button);
    paintsAfterExpose = paints;
    QCoreApplication::postEvent(shown.window->windowHandle(), new QExposeEvent(QRegion(shown.window->rect())));
  });
  bool lookStarted = false;
  const EventWatch disabled(shown.Go(), QEvent::EnabledChange, [&] {
    if (shown.Go()->isEnabled() || lookStarted) return;
    lookStarted = true;
    look.start(250);  // once the job has run for a while
  });
  QTest::mouseClick(shown.Go(), Qt::LeftButton);
  ASSERT_EQ(form.presses, 1);
  ASSERT_FALSE(during.isNull()) << "the job's pumps ran no timer";
  EXPECT_NE(during, before) << "the button was not drawn disabled while the job ran";
  EXPECT_GT(paints, paintsAfterExpose) << "the expose during the job was not painted";
  QApplication::processEvents();
  EXPECT_EQ(shown.Grab().copy(button), before);
}

// The progress a job reports reaches the desktop's launcher entry (the com.canonical.Unity.
// LauncherEntry signal) on the session bus, keyed by the tool's desktop entry; at the end it is
// taken off. A private bus, watched by dbus-monitor.
TEST(QtJobs, TheJobsProgressReachesTheLauncherEntryOnTheSessionBus) {
  QProcess bus;
  bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  if (!bus.waitForStarted(10000)) GTEST_SKIP() << "no dbus-daemon";
  ASSERT_TRUE(bus.waitForReadyRead(10000));
  const QByteArray address = bus.readLine().trimmed();
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  QProcess monitor;
  monitor.start("dbus-monitor", {"--address", QString::fromUtf8(address), "type='signal',interface='com.canonical.Unity.LauncherEntry'"});
  ASSERT_TRUE(monitor.waitForStarted(10000));
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  // The monitor takes a moment to listen: a signal of the test's own shows when it does.
  QByteArray seen;
  QElapsedTimer waited;
  waited.start();
  while (!seen.contains("probe") && waited.elapsed() < 20000) {
    QDBusMessage probe = QDBusMessage::createSignal("/probe", "com.canonical.Unity.LauncherEntry", "Update");
    probe << QString("probe") << QVariantMap();
    QDBusConnection::sessionBus().send(probe);
    monitor.waitForReadyRead(200);
    seen += monitor.readAllStandardOutput();
  }
  ASSERT_TRUE(seen.contains("probe")) << seen.toStdString();
  seen.clear();

  QGuiApplication::setDesktopFileName("org.benchkit.sample");
  Shown shown;
  shell::SetJobPulseInterval(0ms);
  shown.form.job = [&] {
    shell::WindowJobUi ui(shown.form);
    ui.ShowProgress(1, 4);
    platform::Pulse();
    ui.ShowProgress(3, 4);
    platform::Pulse();
  };
  QTest::mouseClick(shown.Go(), Qt::LeftButton);
  shell::SetJobPulseInterval(shell::kJobPulseInterval);
  waited.restart();
  // Three signals, each to its end (a probe sent twice may come between them: it is not counted).
  const auto complete = [&] { return seen.count("string \"urgent\"") >= 3 && seen.endsWith("   ]\n"); };
  while (!complete() && waited.elapsed() < 20000) {
    monitor.waitForReadyRead(200);
    seen += monitor.readAllStandardOutput();
  }
  monitor.kill();
  bus.kill();
  monitor.waitForFinished();
  bus.waitForFinished();

  // Each signal as dbus-monitor prints it: its path, the entry, then each property's value.
  std::vector<std::string> updates;
  const std::string text = seen.toStdString();
  for (std::size_t at = text.find("member=Update"); at != std::string::npos;) {
    const std::size_t next = text.find("member=Update", at + 1);
    const std::string signal = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (signal.find("probe") != std::string::npos) {
      at = next;
      continue;
    }
    const auto value = [&](const std::string& name) {
      const std::size_t key = signal.find("string \"" + name + "\"");
      if (key == std::string::npos) return std::string("?");
      const std::size_t variant = signal.find("variant", key);
      const std::size_t end = signal.find('\n', variant);
      std::string shownValue = signal.substr(variant + 7, end - variant - 7);
      shownValue.erase(0, shownValue.find_first_not_of(' '));
      return shownValue;
    };
    const std::size_t newline = text.rfind('\n', at);
    const std::size_t line = newline == std::string::npos ? 0 : newline;
    EXPECT_NE(text.substr(line, at - line).find("path=/org/benchkit/sample;"), std::string::npos);
    EXPECT_NE(signal.find("string \"application://org.benchkit.sample.desktop\""), std::string::npos) << signal;
    updates.push_back(value("progress") + ", " + value("progress-visible") + ", " + value("urgent"));
    at = next;
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"double 0.25, boolean true, boolean false", "double 0.75, boolean true, boolean false",
                                             "double 0, boolean false, boolean false"}))
      << text;
}

}  // namespace
