// The version check against a real HTTPS server on the loopback address: the server's version
// decides the box or the update dialog; every way the download or the file can be bad is a failed
// check; the local copy never stays and no descriptor is left open.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "VEMRO_import_c4d_UpdateDialog.h"
#include "host_dialog.h"
#include "host_prompts.h"
#include "updater_fixture.h"

namespace updatertest {
namespace {

using httpstest::HttpsServer;
using httpstest::Reply;
using httpstest::Response;

constexpr const char* kPath = "/files/updates/VEMRO_importer_for_C4D_R20_version.ini";
constexpr const char* kFailed = "";

class VersionCheck : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    identity_ = Authority().IssueServer();
    server_ = std::make_unique<HttpsServer>(identity_);
    ASSERT_TRUE(server_->Ok());
    Configure(server_->Address(kPath));
  }
  void TearDown() override {
    server_.reset();
    UpdaterTest::TearDown();
  }

  // Runs the command expecting one message box and no dialog; its icon flags and text.
  void ExpectBox(host::Int32 icon, host::Int32 stringId, const std::string& consoleLine) {
    runtime_->User().Answer(host::MSGBOX_ANSWER_OK);
    EXPECT_TRUE(RunCommand());
    const auto& boxes = runtime_->Records().messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags, icon);
    EXPECT_EQ(plugintest::Utf8(boxes[0].text), PluginString(stringId));
    EXPECT_TRUE(runtime_->Records().dialogTitles.empty());
    if (!consoleLine.empty()) {
      EXPECT_THAT(Console(), ::testing::Contains(consoleLine));
    }
    EXPECT_THAT(runtime_->User().Failures(), ::testing::IsEmpty());
    EXPECT_FALSE(LocalCopyExists());
    // The busy pointer while the check ran, the normal one after.
    EXPECT_EQ(runtime_->Records().mousePointers, (std::vector<host::Int32>{3, 2}));
  }

  httpstest::Identity identity_;
  std::unique_ptr<HttpsServer> server_;
};

TEST_F(VersionCheck, SameOrOlderVersionsGiveTheInformationBox) {
  struct Case {
    const char* body;
    const char* console;
  };
  const Case cases[] = {
      {"version=2.62\n", "Network Version: You already have the newest version"},
      {"version=2.6\n", "Network Version: Bigger! Interesting"},
      // 2.55 x 100 is just below 255 in binary; the offset keeps it at 255.
      {"version=2.55\n", "Network Version: Bigger! Interesting"},
      {"name=Vemro\nversion = 1\n", "Network Version: Bigger! Interesting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server_->SetReply(Response("200 OK", c.body));
    ExpectBox(host::MSGBOX_ICONINFORMATION, 21003, c.console);
  }
  EXPECT_EQ(server_->LastPath(), kPath);
}

TEST_F(VersionCheck, NewerVersionOpensTheDialogWhateverTheLineEnds) {
  const std::vector<std::string> ends = {"\n", "\r", "\r\n"};
  for (const std::string& e : ends) {
    SCOPED_TRACE(::testing::PrintToString(e));
    const std::string body = "name=Vemro importer" + e + "version=2.63" + e + "date=2026-12-01" + e +
                             "download=https://www.vemro.net/download" + e;
    server_->SetReply(Response("200 OK", body));
    runtime_->User().Click(21507);
    EXPECT_TRUE(RunCommand());
    EXPECT_EQ(runtime_->Records().dialogTitles.size(), 1u);
    EXPECT_TRUE(runtime_->Records().messageBoxes.empty());
    EXPECT_THAT(Console(),
                ::testing::Contains("Network Version: You are running an OLD version, Updating..."));
    EXPECT_THAT(plugintest::Lines(runtime_->Records().urls),
                ::testing::ElementsAre("https://www.vemro.net/download"));
    EXPECT_THAT(runtime_->User().Failures(), ::testing::IsEmpty());
    EXPECT_FALSE(LocalCopyExists());
  }
}

TEST_F(VersionCheck, ClosingTheDialogOpensNothingAndReportsNoDownload) {
  server_->SetReply(Response("200 OK", "version=3.0\ndownload=https://www.vemro.net/download\n"));
  runtime_->User().Click(21506);
  EXPECT_FALSE(RunCommand());
  EXPECT_TRUE(runtime_->Records().urls.empty());

  // A download address that is not a web page over HTTPS is never handed to the browser.
  server_->SetReply(Response("200 OK", "version=3.0\ndownload=file:///etc/passwd\n"));
  runtime_->User().Click(21507);
  EXPECT_FALSE(RunCommand());
  EXPECT_TRUE(runtime_->Records().urls.empty());
  EXPECT_THAT(runtime_->User().Failures(), ::testing::IsEmpty());
}

TEST_F(VersionCheck, BadFilesAndBadDownloadsAreFailedChecks) {
  std::string big = "version=2.63\n";
  big.resize(200 * 1024, 'x');
  Reply unsized;  // no length: the body runs until the connection closes
  unsized.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big;
  Reply stalled;  // promises more than it sends, then goes silent
  stalled.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nversion=2.";
  stalled.stall = true;
  const std::string other = server_->Address("/other.ini");

  struct Case {
    const char* what;
    Reply reply;
    host::Int32 totalTimeoutMs;
  };
  const Case cases[] = {
      {"no version key", Response("200 OK", "name=Vemro\ndate=2026\n"), 10000},
      {"key in other letter case", Response("200 OK", "Version=2.63\n"), 10000},
      {"empty version", Response("200 OK", "version=\n"), 10000},
      {"words", Response("200 OK", "version=two\n"), 10000},
      {"trailing junk", Response("200 OK", "version=2.63b\n"), 10000},
      {"empty body", Response("200 OK", ""), 10000},
      {"not found", Response("404 Not Found", "version=2.63\n"), 10000},
      {"server error", Response("500 Internal Server Error", "version=2.63\n"), 10000},
      {"redirect", Response("302 Found", "version=2.63\n", "Location: " + other + "\r\n"), 10000},
      {"oversized with length", Response("200 OK", big), 10000},
      {"oversized without length", unsized, 10000},
      {"stalled", stalled, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Configure(server_->Address(kPath), c.totalTimeoutMs);
    server_->SetReply(c.reply);
    const int requests = server_->Requests();
    ExpectBox(host::MSGBOX_ICONSTOP, 21002, kFailed);
    // One request each: a redirect is not followed.
    EXPECT_EQ(server_->Requests(), requests + 1);
    EXPECT_EQ(server_->LastPath(), kPath);
  }
}

TEST_F(VersionCheck, UnreachableUntrustedAndNonHttpsAddressesAreFailedChecks) {
  // A server whose certificate comes from an authority the check does not trust.
  httpstest::TestAuthority stranger("Stranger authority");
  const httpstest::Identity strangerIdentity = stranger.IssueServer();
  HttpsServer untrusted(strangerIdentity);
  ASSERT_TRUE(untrusted.Ok());
  untrusted.SetReply(Response("200 OK", "version=2.63\n"));
  server_->SetReply(Response("200 OK", "version=2.63\n"));

  const std::string plain = "http://127.0.0.1:" + std::to_string(server_->Port()) + kPath;
  const std::string addresses[] = {
      "https://127.0.0.1:" + std::to_string(httpstest::ClosedPort()) + kPath,
      untrusted.Address(kPath),
      plain,
      "file://" + caFile_,
      "ftp://127.0.0.1/version.ini",
      "127.0.0.1" + std::string(kPath),
  };
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    Configure(address);
    ExpectBox(host::MSGBOX_ICONSTOP, 21002, kFailed);
  }
  EXPECT_EQ(untrusted.Requests(), 0);  // the handshake failed before any request
  EXPECT_EQ(server_->Connections(), 0);  // nothing but https:// was opened
}

TEST_F(VersionCheck, AFailedTransferPrintsTheLibrarysMessageOnStandardError) {
  Configure("https://127.0.0.1:" + std::to_string(httpstest::ClosedPort()) + kPath);
  ::testing::internal::CaptureStderr();
  ExpectBox(host::MSGBOX_ICONSTOP, 21002, kFailed);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // libcurl's own text for a refused connection.
  EXPECT_THAT(printed, ::testing::HasSubstr("curl_easy_perform() failed: Couldn't connect to server\n"));
}

TEST_F(VersionCheck, NoDescriptorStaysOpenAndTheLocalCopyGoes) {
  Reply stalled;
  stalled.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nversion=2.";
  stalled.stall = true;
  const Reply replies[] = {Response("200 OK", "version=2.62\n"), Response("404 Not Found", "x"),
                           Response("200 OK", "version=x\n"), stalled};
  // A first run lets the libraries open what they keep for the whole process.
  server_->SetReply(replies[0]);
  runtime_->User().Answer(host::MSGBOX_ANSWER_OK);
  RunCommand();
  // The server closes its side of a connection on its own thread: descriptors are counted once it
  // has passed a whole quiet round after the command, so that every connection the command made is
  // accepted and closed again.
  const auto serverClosedAll = [this] {
    const int quiet = server_->QuietRounds();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      if (server_->QuietRounds() >= quiet + 2) return true;
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  ASSERT_TRUE(serverClosedAll());
  const int before = OpenFileDescriptors();
  for (const Reply& r : replies) {
    Configure(server_->Address(kPath), r.stall ? 300 : 10000);
    server_->SetReply(r);
    runtime_->User().Answer(host::MSGBOX_ANSWER_OK);
    RunCommand();
    EXPECT_FALSE(LocalCopyExists());
  }
  // A stale local copy from an earlier run is replaced, and removed with the updater.
  plugintest::WriteFile(LocalCopy(), "version=9.99\n");
  Configure(server_->Address(kPath));
  server_->SetReply(replies[0]);
  runtime_->User().Answer(host::MSGBOX_ANSWER_OK);
  RunCommand();
  EXPECT_THAT(Console(), ::testing::Contains("Network Version: You already have the newest version"));
  EXPECT_FALSE(LocalCopyExists());
  EXPECT_TRUE(serverClosedAll());
  EXPECT_EQ(OpenFileDescriptors(), before);
}

TEST_F(VersionCheck, DialogShowsBothVersionsTheDateAndTheMakersLinks) {
  cUpdater updater;
  updater.version = host::String("2.70");
  updater.date = host::String("2026-12-01");
  host::PluginScope scope(Plugin());
  cUpdateDialog dialog(&updater);
  runtime_->User().Click(IDC_UPDATE_CLOSE);
  EXPECT_FALSE(dialog.Open());
  EXPECT_FALSE(dialog.DownloadChosen());
  host::String text;
  ASSERT_TRUE(dialog.GetString(IDC_UPDATE_INSTALLED, text));
  EXPECT_EQ(plugintest::Utf8(text), "2.62");
  ASSERT_TRUE(dialog.GetString(IDC_UPDATE_OFFERED, text));
  EXPECT_EQ(plugintest::Utf8(text), "2.70");
  ASSERT_TRUE(dialog.GetString(IDC_UPDATE_DATE, text));
  EXPECT_EQ(plugintest::Utf8(text), "2026-12-01");
  auto* link = static_cast<host::HyperlinkGui*>(
      dialog.FindCustomGui(IDC_UPDATE_LINK, host::CUSTOMGUI_HYPERLINK));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(plugintest::Utf8(link->GetLink()), UPDATER_CHANGELOG_ADDRESS);
  EXPECT_EQ(plugintest::Utf8(link->GetText()), vemro::MAKER_ADDRESS);
  EXPECT_THAT(runtime_->User().Failures(), ::testing::IsEmpty());
}

TEST(VersionNumber, TextsGiveNumbersOrFail) {
  struct Case {
    const char* text;
    bool ok;
    host::Int32 number;
  };
  const Case cases[] = {
      {"2.62", true, 262}, {"2.55", true, 255}, {"2.63", true, 263}, {"2.6", true, 260},
      {"3", true, 300},    {"10.05", true, 1005}, {"0.01", true, 1}, {"2.", true, 200},
      {"", false, 0},      {"abc", false, 0},   {"2.6x", false, 0},  {"2..6", false, 0},
      {".5", false, 0},    {"-2.6", false, 0},  {"+2.6", false, 0},  {" 2.6", false, 0},
      {"1e3", false, 0},   {"inf", false, 0},   {"nan", false, 0},   {"99999999", false, 0},
      {"2,62", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::Int32 n = -1;
    EXPECT_EQ(ParseVersionNumber(host::String(c.text), n), c.ok);
    if (c.ok) {
      EXPECT_EQ(n, c.number);
    }
  }
}

}  // namespace
}  // namespace updatertest
