/*
 * Runs HttpClient against loopback servers and temporary files, from a plain fetch to timeouts,
 * size caps and shutdown. A test hands a request to Get(), the result is posted to a
 * MainThreadDispatcher, and the callback runs once the test drains that dispatcher; Fetch() packs
 * this round trip into one call. HttpClientTest owns the server, dispatcher and client together,
 * while HttpShutdownTest leaves the client to each test so that it can die before the dispatcher.
 * The waiting loops have deadlines, so a lost answer becomes a failed assertion and not a hang. In
 * the connect-timeout and low-speed tests the deadline also proves which limit ended the request.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/net/lenient_json_reader.h"
#include "engine/net/loopback_server.h"
#include "engine/net/url.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using eng::HttpError;
using eng::HttpRequest;
using eng::HttpResponse;
using nettest::LoopbackServer;

namespace eng {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the enum's own namespace.
// A failed comparison then prints the text from ToString() and not a bare number.
void PrintTo(HttpError e, std::ostream* os) { *os << ToString(e); }
}  // namespace eng

namespace {

// Limits for requests that should succeed, or fail for a reason other than
// time: short, with room for a loaded machine running sanitizers.
HttpRequest Quick(std::string url, std::chrono::milliseconds total = 2s) {
  // Limits not set below, such as the body and header caps, keep the defaults of HttpRequest; the
  // size rows of the failure table depend on that.
  HttpRequest request{std::move(url), {}, {}};
  request.limits.connectTimeout = total;
  request.limits.totalTimeout = total;
  return request;
}

// For the servers that never finish: failures in well under a second.
constexpr std::chrono::milliseconds kShortTimeout = 300ms;

// Gives each test a fresh server, dispatcher and client. Fetch() drains on the test's own thread,
// so its callback can write to a local without a lock.
class HttpClientTest : public ::testing::Test {
 protected:
  // Drains the test's own dispatcher until the answer arrives or `within`
  // (by default the request's total timeout plus a second) has passed.
  std::optional<HttpResponse> Fetch(HttpRequest request, std::optional<std::chrono::milliseconds> within = {}) {
    // Computed before the request is moved into Get(), because the default window reads its
    // limits. With the 2 s total from Quick() the window is 3 s.
    auto deadline = std::chrono::steady_clock::now() + within.value_or(request.limits.totalTimeout + 1s);
    std::optional<HttpResponse> answer;
    // The callback holds a reference to a local of this call. Callers must stop at an empty
    // answer, as ASSERT_TRUE makes them do, and not drain again, since the late result could still
    // be delivered.
    client_.Get(std::move(request), [&](HttpResponse r) { answer = std::move(r); });
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      dispatcher_.Drain();
      std::this_thread::sleep_for(2ms);
    }
    return answer;
  }

  // Waits, without draining, until a result has been posted.
  bool WaitForPosted(std::chrono::milliseconds within = 3s) {
    auto deadline = std::chrono::steady_clock::now() + within;
    while (dispatcher_.Pending() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // Asked once more after the loop, so a result that lands just as the time runs out still
    // counts.
    return dispatcher_.Pending() > 0;
  }

  // The order of these members matters: they are destroyed in reverse, so the client goes first,
  // while the dispatcher it was built on and the server it talks to still exist.
  LoopbackServer server_;
  eng::MainThreadDispatcher dispatcher_;
  eng::HttpClient client_{dispatcher_};
};

TEST_F(HttpClientTest, ServesTheDocumentAndSendsTheHeaders) {
  auto answer = Fetch(Quick(server_.Url("/doc")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Ok()) << answer->errorText;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, LoopbackServer::kDocument);
  EXPECT_TRUE(answer->errorText.empty());
  auto doc = eng::ReadLenientJson(answer->body);
  ASSERT_TRUE(doc.ok) << doc.error;
  EXPECT_EQ(doc.value["ADMode"], "ADMode_Demo");

  HttpRequest echo = Quick(server_.Url("/echo"));
  echo.headers = {{"Content-Type", "text/plain"}};
  // The answer has to be in before LastEcho() is read, otherwise the server may not have seen the
  // request yet.
  ASSERT_TRUE(Fetch(echo));
  EXPECT_EQ(server_.LastEcho().contentType, "text/plain");
}

TEST_F(HttpClientTest, FollowsRedirectsBetweenServersButNeverToFiles) {
  auto moved = Fetch(Quick(server_.Url("/redirect")));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->Ok()) << moved->errorText;
  EXPECT_EQ(moved->body, LoopbackServer::kDocument);

  // A redirect to a file must fail with no body, even though the client does read a file address
  // when it is asked for one directly, as FileUrlTest shows.
  auto toFile = Fetch(Quick(server_.Url("/redirect-to-file")));
  ASSERT_TRUE(toFile);
  EXPECT_FALSE(toFile->Ok());
  EXPECT_TRUE(toFile->body.empty());
}

// One row of the failure table. textStart is matched as a prefix, so a row can leave out details
// that follow it. name becomes the last part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct FailureCase {
  const char* name;
  const char* path;
  HttpError error;
  const char* textStart;
  // Rows that expect a timeout replace this with kShortTimeout, since they have to sit through the
  // whole period; the others should fail long before 2 s.
  std::chrono::milliseconds timeout = 2s;
  // Without it GoogleTest would show the row as raw bytes.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.path; }
};

// HttpClientTest already derives from ::testing::Test, so the parameter comes in through the bare
// interface; TestWithParam would bring a second Test base.
class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

// Each ends with an error within the request's total timeout plus a second.
TEST_P(HttpFailureTest, EndsWithAClearError) {
  const FailureCase& c = GetParam();
  auto answer = Fetch(Quick(server_.Url(c.path), c.timeout));
  ASSERT_TRUE(answer) << "no answer within the timeout plus a second";
  EXPECT_EQ(answer->error, c.error) << eng::ToString(answer->error) << ": " << answer->errorText;
  EXPECT_TRUE(answer->errorText.starts_with(c.textStart)) << answer->errorText;
}

// The size rows pin the default limits through the error text: 4194304 is 4 * 1024 * 1024, 102400
// is 100 * 1024 for a single header line, and 262144 is 256 * 1024 for the headers together.
// Changing a default means changing its row here.
INSTANTIATE_TEST_SUITE_P(
    Server, HttpFailureTest,
    ::testing::Values(FailureCase{"StallsBeforeHeaders", "/stall", HttpError::Timeout, "timed out: ", kShortTimeout},
                      FailureCase{"Trickles", "/trickle", HttpError::Timeout, "timed out: ", kShortTimeout},
                      FailureCase{"Unavailable", "/status/503", HttpError::HttpStatus, "HTTP status 503"},
                      FailureCase{"HangsUpMidBody", "/truncated", HttpError::Truncated, "body truncated: "},
                      FailureCase{"AnnouncesTenMegabytes", "/big-length", HttpError::BodyTooLarge,
                                  "body too large: over 4194304 bytes"},
                      FailureCase{"StreamsTenMegabytes", "/big-chunked", HttpError::BodyTooLarge,
                                  "body too large: over 4194304 bytes"},
                      FailureCase{"SendsATwoMegabyteHeader", "/huge-header", HttpError::HeaderTooLarge,
                                  "header too large: a header line over 102400 bytes"},
                      FailureCase{"SendsTwoMegabytesOfHeaders", "/many-headers", HttpError::HeaderTooLarge,
                                  "header too large: over 262144 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, HeadersInsideTheLimitArriveWithTheDocument) {
  auto answer = Fetch(Quick(server_.Url("/large-headers")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Ok()) << answer->errorText;
  EXPECT_EQ(answer->body, LoopbackServer::kDocument);
}

// Asking for gzip lets the body travel packed, so a cap that looked only at the bytes received
// could let it through. A body over the cap is dropped whole: the caller gets the error and an
// empty string, not the first part.
TEST_F(HttpClientTest, TheCapCountsTheUnpackedBody) {
  HttpRequest request = Quick(server_.Url("/big-compressible"));
  request.headers = {{"Accept-Encoding", "gzip"}};
  auto answer = Fetch(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, HttpError::BodyTooLarge) << answer->errorText;
  EXPECT_TRUE(answer->body.empty());
}

// An HTTP error status still hands over the body, unlike a body over the cap, so a caller must
// check Ok() and not take a filled body for success.
TEST_F(HttpClientTest, KeepsTheServersErrorPageWithTheStatus) {
  auto answer = Fetch(Quick(server_.Url("/status/503")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 503);
  EXPECT_EQ(answer->body, "down for maintenance");
}

TEST_F(HttpClientTest, GivesUpOnATrickleBelowTheLowSpeedLimit) {
  HttpRequest request = Quick(server_.Url("/trickle"));
  // The total is set far beyond the 2 s that Fetch() waits below. Only the low-speed rule, under
  // 1000 bytes per second for 1 s, can produce an answer in time.
  request.limits.totalTimeout = 5s;
  request.limits.lowSpeedBytes = 1000;
  request.limits.lowSpeedTime = 1s;
  auto answer = Fetch(request, 1s + 1s);  // the low-speed time, not the total
  ASSERT_TRUE(answer) << "the low-speed limit did not end the request";
  EXPECT_EQ(answer->error, HttpError::TooSlow) << answer->errorText;
  EXPECT_TRUE(answer->errorText.starts_with("server too slow: ")) << answer->errorText;
}

// No HTTP response is ever read here, which is why status is expected to stay 0.
TEST_F(HttpClientTest, ReportsARefusedConnection) {
  nettest::RefusingPort closed;
  auto answer = Fetch(Quick("http://127.0.0.1:" + std::to_string(closed.Port()) + "/doc"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, HttpError::ConnectFailed);
  EXPECT_TRUE(answer->errorText.starts_with("connection refused: ")) << answer->errorText;
  EXPECT_EQ(answer->status, 0);
}

TEST_F(HttpClientTest, GivesUpOnAConnectionThatNeverCompletes) {
  nettest::FullListener full;
  HttpRequest request = Quick("http://127.0.0.1:" + std::to_string(full.Port()) + "/doc");
  // A connect timeout and a total timeout give the same error and the same text, so neither tells
  // them apart. The window does: Fetch() waits 1.2 s, and an answer caused by the 5 s total would
  // come too late.
  request.limits.connectTimeout = 200ms;
  request.limits.totalTimeout = 5s;
  auto answer = Fetch(request, 200ms + 1s);  // the connect timeout, not the total
  ASSERT_TRUE(answer) << "the connect timeout did not end the request";
  EXPECT_EQ(answer->error, HttpError::Timeout) << answer->errorText;
  EXPECT_TRUE(answer->errorText.starts_with("timed out: ")) << answer->errorText;
}

// The transfer succeeds; what the reader makes of the body is the caller's
// business, and each of these must reach it as an error, not a value.
TEST_F(HttpClientTest, BadBodiesArriveAndTheReaderRefusesThem) {
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"/empty", "line 1, column 1: empty document"},
      {"/cut-document", "line 1, column 12: unterminated string"},
      {"/malformed", "line 1, column 26: unexpected ',', expected a quoted key"},
      {"/nested", "line 1, column 65: nesting deeper than 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto answer = Fetch(Quick(server_.Url(c.path)));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->Ok()) << answer->errorText;
    // Called without options, so the default depth limit applies: the /nested row expects the
    // error at column 65, one level past the 64 allowed.
    auto doc = eng::ReadLenientJson(answer->body);
    EXPECT_FALSE(doc.ok);
    EXPECT_EQ(doc.error, c.error);
  }
}

TEST_F(HttpClientTest, QueryValuesReachTheServerExactlyAsGiven) {
  // Each awkward character checks one rule of the encoding: '&' and '=' would split the parameter,
  // a bare '+' can be read back as a space, and '%' must itself become %25, so the literal "%20"
  // travels as "%2520". The Chinese character goes out as its three UTF-8 bytes, %E4%B8%AD.
  const std::string trackId = "a&b=c d+e%20/中";
  std::string url = eng::BuildUrl(server_.Url(""), "/echo",
                                  {{"uctrackid", trackId}, {"type", "67"}, {"event_time", "1700000000123"}});
  auto answer = Fetch(Quick(url));
  ASSERT_TRUE(answer);
  ASSERT_TRUE(answer->Ok()) << answer->errorText;
  nettest::SeenRequest seen = server_.LastEcho();
  // Checks the encoded form on the wire, in the order the parameters were given; the comparisons
  // further down check that decoding gives the original values back.
  EXPECT_EQ(seen.target, "/echo?uctrackid=a%26b%3Dc%20d%2Be%2520%2F%E4%B8%AD&type=67&event_time=1700000000123");
  EXPECT_EQ(seen.params.size(), 3u);
  // A missing key yields a readable marker, so the failure message tells it from an empty value.
  auto value = [&](const std::string& key) {
    auto it = seen.params.find(key);
    return it == seen.params.end() ? std::string("(absent)") : it->second;
  };
  EXPECT_EQ(value("uctrackid"), trackId);
  EXPECT_EQ(value("type"), "67");
  EXPECT_EQ(value("event_time"), "1700000000123");
}

TEST_F(HttpClientTest, ResultsArriveOnlyWhenTheDispatcherIsDrained) {
  std::optional<std::thread::id> calledOn;
  client_.Get(Quick(server_.Url("/doc")), [&](HttpResponse) { calledOn = std::this_thread::get_id(); });
  // Once the result is known to be queued, an empty calledOn proves that posting alone does not
  // run the callback.
  ASSERT_TRUE(WaitForPosted());
  EXPECT_FALSE(calledOn) << "a callback ran outside Drain()";
  // Draining from a second thread shows that the callback runs on whichever thread drains. The
  // join comes before calledOn is read, so the two threads never touch it at the same time.
  std::thread drainer([&] { dispatcher_.Drain(); });
  drainer.join();
  ASSERT_TRUE(calledOn);
  EXPECT_NE(*calledOn, std::this_thread::get_id());
  EXPECT_EQ(dispatcher_.Pending(), 0u);
}

TEST_F(HttpClientTest, ARequestThatCannotBeSentFailsThroughTheDispatcher) {
  // Requests refused before anything is sent: an empty address, a header value whose line break
  // would start a second header, a header name with a space, and a scheme the client does not
  // accept.
  struct Case {
    HttpRequest request;
    const char* textStart;
  } cases[] = {
      {{"", {}, {}}, "bad address"},
      {{server_.Url("/echo"), {{"X-Id", "1\r\nX-Injected: 1"}}, {}}, "bad header value"},
      {{server_.Url("/echo"), {{"Bad Name", "1"}}, {}}, "bad header name"},
      {{"gopher://127.0.0.1/", {}, {}}, "bad address"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.request.url);
    bool called = false;
    HttpResponse got;
    client_.Get(c.request, [&](HttpResponse r) {
      called = true;
      got = std::move(r);
    });
    // Even an immediate refusal must wait for Drain(), so a caller never has its callback run in
    // the middle of its own Get() call.
    EXPECT_FALSE(called) << "called inside Get()";
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!called && std::chrono::steady_clock::now() < deadline) dispatcher_.Drain();
    ASSERT_TRUE(called);
    EXPECT_EQ(got.error, HttpError::InvalidRequest) << got.errorText;
    EXPECT_TRUE(got.errorText.starts_with(c.textStart)) << got.errorText;
  }
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
  // Within the test server's listen backlog, so that no connection waits for a SYN retry.
  std::vector<std::optional<HttpResponse>> answers(5);
  // Odd indexes ask for the document and even ones for the 503 page, so answers 1 and 3 must be
  // 200 and answers 0, 2 and 4 must be 503. Neighbours differ, which makes a swapped answer
  // visible. The vector keeps its size, and each callback copies its own i.
  for (size_t i = 0; i < answers.size(); ++i) {
    client_.Get(Quick(server_.Url(i % 2 ? "/doc" : "/status/503")),
                [&answers, i](HttpResponse r) { answers[i] = std::move(r); });
  }
  auto deadline = std::chrono::steady_clock::now() + 3s;
  auto done = [&] { return std::all_of(answers.begin(), answers.end(), [](auto& a) { return a.has_value(); }); };
  while (!done() && std::chrono::steady_clock::now() < deadline) dispatcher_.Drain();
  ASSERT_TRUE(done());
  for (size_t i = 0; i < answers.size(); ++i)
    EXPECT_EQ(answers[i]->status, i % 2 ? 200 : 503) << i << ": " << answers[i]->errorText;
}

// Has no client member, so that a test can end the client's life in an inner block while the
// server and dispatcher live on.
class HttpShutdownTest : public ::testing::Test {
 protected:
  LoopbackServer server_;
  eng::MainThreadDispatcher dispatcher_;
};

TEST_F(HttpShutdownTest, DestroyingTheClientMidRequestAbortsWithoutACallback) {
  // Declared outside the block because the callbacks refer to it and Drain() is called after the
  // client has gone.
  bool called = false;
  {
    eng::HttpClient client(dispatcher_);
    HttpRequest request{server_.Url("/stall"), {}, {}};
    request.limits.totalTimeout = 60s;  // only the destructor can end it
    client.Get(request, [&](HttpResponse) { called = true; });
    client.Get(HttpRequest{server_.Url("/trickle"), {}, {}}, [&](HttpResponse) { called = true; });
    std::this_thread::sleep_for(50ms);  // let both transfers reach the server
  }
  dispatcher_.Drain();
  EXPECT_FALSE(called);
}

TEST_F(HttpShutdownTest, AResultPostedButNotDrainedIsDroppedWithTheClient) {
  bool called = false;
  {
    eng::HttpClient client(dispatcher_);
    client.Get(Quick(server_.Url("/doc")), [&](HttpResponse) { called = true; });
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (dispatcher_.Pending() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // The result must really be queued before the block ends, or the test would only repeat the
    // mid-request case above.
    ASSERT_EQ(dispatcher_.Pending(), 1u);
  }
  dispatcher_.Drain();
  EXPECT_FALSE(called);
}

// Every request is an expected result of its dispatcher from Get() until its
// answer is posted, so an unpaced frame loop can wait for it; a client
// destroyed first ends the expectation without an answer.
TEST_F(HttpShutdownTest, ARequestIsExpectedUntilItsAnswerIsPostedOrTheClientGoes) {
  {
    eng::HttpClient client(dispatcher_);
    client.Get(Quick(server_.Url("/doc")), [](HttpResponse) {});
    EXPECT_EQ(dispatcher_.Expecting(), 1u);
    EXPECT_TRUE(dispatcher_.WaitForExpected(10s));
    EXPECT_EQ(dispatcher_.Pending(), 1u) << "in the queue when the wait ends";
    dispatcher_.Drain();
    HttpRequest stalled{server_.Url("/stall"), {}, {}};
    stalled.limits.totalTimeout = 60s;
    client.Get(stalled, [](HttpResponse) {});
    client.Get(HttpRequest{"", {}, {}}, [](HttpResponse) {});  // refused at once, through the dispatcher
    EXPECT_FALSE(dispatcher_.WaitForExpected(100ms)) << "the stalled request is still out";
    // Two requests went out, but the refused one has already been posted and no longer counts, so
    // only the stalled one is left.
    EXPECT_EQ(dispatcher_.Expecting(), 1u);
  }
  EXPECT_EQ(dispatcher_.Expecting(), 0u);
  // The refused request's result was never drained while its client lived; draining it now checks
  // that a leftover entry causes no trouble.
  dispatcher_.Drain();
}

// SIGINT and SIGTERM are handled between frames on the main thread: the
// worker blocks them, so the kernel never hands one to it.
TEST(HttpClientWorker, LeavesTheQuitSignalsToTheMainThread) {
  eng::MainThreadDispatcher dispatcher;
  eng::HttpClient client(dispatcher);
  std::optional<HttpResponse> answer;
  // Needs no server: the file does not exist, and any answer, even an error, proves that the
  // worker thread has started. The client must stay alive during the scan below, so that its
  // thread is still listed.
  client.Get(Quick("file:///nonexistent/factory-test"), [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(dispatcher.WaitForExpected(10s));
  dispatcher.Drain();
  ASSERT_TRUE(answer) << "the worker ran";
  int workers = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    // On Linux the main thread's id equals the process id, so this skips the one thread that is
    // meant to receive the signals.
    if (task.path().filename() == std::to_string(::getpid())) continue;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigBlk:", 0) != 0) continue;
      // The text after the 7 characters of "SigBlk:" is a hexadecimal mask in which signal n is
      // bit n - 1: SIGINT (2) is 0x2 and SIGTERM (15) is 0x4000. stoull skips the blank in front
      // of the digits.
      const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
      for (int sig : {SIGINT, SIGTERM}) EXPECT_TRUE(blocked & (1ull << (sig - 1))) << "thread " << task.path() << " signal " << sig;
      ++workers;
    }
  }
  // Without this the test would pass with no thread checked at all.
  EXPECT_GE(workers, 1);
}

class FileUrlTest : public HttpClientTest {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("net-file-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The subfolder's name has a space and non-ASCII characters, so a file in it can be reached
    // only if its path is encoded and decoded correctly.
    fs::create_directories(dir_ / "策略 dir");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the address is returned. Binary mode keeps the byte count exact for the size test.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return FileUrl(name);
  }
  // The folder is plain text; the name is encoded like any path.
  std::string FileUrl(const std::string& name) const { return eng::BuildUrl("file://" + dir_.string(), name); }
  fs::path dir_;
};

TEST_F(FileUrlTest, ReadsAPackagedDocumentThroughTheSameClient) {
  std::string url = Write("策略 dir/game.json", "{'home': 'customAd'}");
  auto answer = Fetch(Quick(url));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Ok()) << answer->errorText;
  // A file has no HTTP status, so 0 goes together with success here; Ok() is the test to use, not
  // status == 200.
  EXPECT_EQ(answer->status, 0);
  EXPECT_EQ(answer->body, "{'home': 'customAd'}");
}

TEST_F(FileUrlTest, MissingAndOversizedFilesFail) {
  auto missing = Fetch(Quick(FileUrl("absent.json")));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->error, HttpError::FileUnreadable) << missing->errorText;

  HttpRequest big = Quick(Write("big.json", std::string(2000, ' ')));
  // Half of the 2000 bytes written, which shows that the body cap applies to files as well as to
  // HTTP answers.
  big.limits.maxBodyBytes = 1000;
  auto tooBig = Fetch(big);
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->error, HttpError::BodyTooLarge) << tooBig->errorText;
  EXPECT_TRUE(tooBig->body.empty());
}

}  // namespace
