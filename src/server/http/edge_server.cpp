/*
 * Runs each accepted connection through its own read loop before the HTTP library sees it.
 * ServeConnection reads a head with ReadRequestHead and lets the Admit callback refuse it or set
 * the body cap. It then reads the body, takes a CallGate pass for calls, and replays the head and
 * body to the library's process_request through BufferedStream. Connections run on
 * ConnectionThreads. When that queue runs a task on the accepting thread, process_and_close_socket
 * recognises the thread id that Serve recorded and answers busy at once. Each refusal is a whole
 * HTTP answer that closes the connection.
 */
#include "server/http/edge_server.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>

#include "server/http/connection_threads.h"

namespace qev::server {

namespace {

using Clock = ConnectionChannel::Clock;

constexpr const char* kTextBusy = "Servidor de aplicação ocupado. Tente novamente em instantes.";

// Fills ip and port with the numeric form of the peer address (remote) or the local address; on
// any failure it leaves both as the caller set them.
void Address(int socket, bool remote, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int found = remote ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                     : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  if (found != 0) return;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host;
    port = std::atoi(service);
  }
}

// The library's view of one request already in memory; the answer goes out
// through the channel within the write timeout.
class BufferedStream : public httplib::Stream {
 public:
  BufferedStream(ConnectionChannel& channel, std::string request, std::chrono::milliseconds write_timeout)
      : channel_(channel), request_(std::move(request)), write_timeout_(write_timeout) {}

  // Reads serve only the head and body already held in memory, so the library never waits on the
  // socket for them.
  bool is_readable() const override { return position_ < request_.size(); }
  bool is_writable() const override { return !failed_; }
  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, request_.size() - position_);
    std::copy_n(request_.data() + position_, n, ptr);
    position_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (failed_) return -1;
    // The deadline starts at the first write and covers the whole answer, not each piece: with a
    // 15 s timeout, every later write must finish by 15 s after the first one began.
    if (!write_deadline_) write_deadline_ = Clock::now() + write_timeout_;
    if (!channel_.WriteAll(ptr, size, *write_deadline_)) {
      // After one failed write, every later write fails at once and is_writable reports false.
      failed_ = true;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(channel_.socket(), true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(channel_.socket(), false, ip, port);
  }
  socket_t socket() const override { return channel_.socket(); }

 private:
  ConnectionChannel& channel_;
  std::string request_;
  size_t position_ = 0;
  std::chrono::milliseconds write_timeout_;
  std::optional<Clock::time_point> write_deadline_;
  bool failed_ = false;
};

// kRead and kClosed map to the empty answer, which Refuse sends as nothing.
std::string HeadRefusal(HeadOutcome outcome) {
  switch (outcome) {
    case HeadOutcome::kTimedOut:
      return EdgeServer::ClosingAnswer(408, "Request Timeout", "text/plain; charset=utf-8",
                                       "Requisição não recebida a tempo.\n");
    case HeadOutcome::kTooLarge:
      return EdgeServer::ClosingAnswer(431, "Request Header Fields Too Large", "text/plain; charset=utf-8",
                                       "Cabeçalhos da requisição grandes demais.\n");
    case HeadOutcome::kMalformed:
      return EdgeServer::ClosingAnswer(400, "Bad Request", "text/plain; charset=utf-8", "Requisição inválida.\n");
    default: return {};
  }
}

}  // namespace

std::string EdgeServer::ClosingAnswer(int status, const char* reason, const std::string& content_type,
                                      const std::string& body) {
  // Connection: close tells the client that the server hangs up after this answer, which matches
  // the paths that return and end the connection.
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + content_type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Content-Length counts the bytes of kTextBusy plus the final newline; char_traits length counts
// bytes, so the accented UTF-8 text is measured in bytes, not characters.
std::string BusyAnswer() {
  return "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Content-Length: " +
         std::to_string(std::char_traits<char>::length(kTextBusy) + 1) + "\r\nConnection: close\r\n\r\n" + kTextBusy +
         "\n";
}

EdgeServer::EdgeServer(const EdgeLimits& limits, Admit admit, std::shared_ptr<TlsContext> tls)
    : limits_(limits),
      admit_(std::move(admit)),
      tls_(std::move(tls)),
      calls_(limits.call_slots, limits.call_queue, limits.queue_wait) {
  size_t connections = limits_.max_connections;
  // The library asks this factory for its task queue, so connection threads are capped at
  // max_connections.
  new_task_queue = [connections] { return new ConnectionThreads(connections); };
  // The library's own cap is the larger of the two body caps; the cap for each request is set by
  // admission before its body is read.
  set_payload_max_length(std::max(limits_.session_body_bytes, limits_.module_body_bytes));
  set_keep_alive_max_count(limits_.max_calls_per_connection);
  // The value is truncated to whole seconds: 5000 ms gives 5, and 1500 ms would give 1.
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.idle_timeout).count());
  set_tcp_nodelay(true);
}

bool EdgeServer::Serve() {
  // A peer that leaves in the middle of an answer must not end the process.
  signal(SIGPIPE, SIG_IGN);
  // Recorded before the accept loop starts on this thread, so that process_and_close_socket can
  // recognise the tasks that ConnectionThreads ran inline.
  accepting_thread_ = std::this_thread::get_id();
  // The library listens with a backlog of 5: a burst of connections would
  // have the kernel drop new ones for seconds. Listening again widens it.
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
  return listen_after_bind();
}

bool EdgeServer::process_and_close_socket(socket_t sock) {
  ConnectionChannel channel(sock, tls_ ? tls_->get() : nullptr);
  // ConnectionThreads runs a task on the calling thread only when no thread is parked and the cap
  // is reached, so running here means no connection thread was free.
  if (std::this_thread::get_id() == accepting_thread_.load()) {
    // Every connection thread is taken: answer without waiting on the peer.
    if (!tls_) channel.WriteAll(BusyAnswer().data(), BusyAnswer().size(), Clock::now());
    return true;
  }
  // A handshake that fails or runs past the read timeout drops the connection without an answer.
  if (!channel.Handshake(Clock::now() + limits_.read_timeout)) return true;
  ServeConnection(channel);
  return true;
}

void EdgeServer::Refuse(ConnectionChannel& channel, const std::string& answer) {
  if (!answer.empty()) channel.WriteAll(answer.data(), answer.size(), Clock::now() + limits_.write_timeout);
}

void EdgeServer::ServeConnection(ConnectionChannel& channel) {
  std::string pending;
  auto stopping = [this] { return Stopping(); };
  // At most max_calls_per_connection requests are served on one connection.
  for (size_t served = 0; served < limits_.max_calls_per_connection; ++served) {
    // When pending already holds a pipelined request, the idle wait is skipped; the wait also ends
    // once the server is stopping.
    if (pending.empty() && !channel.WaitReadable(Clock::now() + limits_.idle_timeout, stopping)) return;
    // One deadline covers both the head and the body of this request.
    auto deadline = Clock::now() + limits_.read_timeout;
    RequestHead head;
    HeadOutcome outcome = ReadRequestHead(channel, pending, limits_, deadline, head);
    if (outcome != HeadOutcome::kRead) return Refuse(channel, HeadRefusal(outcome));
    if (head.chunked) {
      return Refuse(channel, ClosingAnswer(411, "Length Required", "text/plain; charset=utf-8",
                                           "Informe o tamanho do corpo (Content-Length).\n"));
    }
    Admission admission = admit_(head);
    if (!admission.refusal.empty()) return Refuse(channel, admission.refusal);
    // This is checked from the head alone, so an oversized body is refused before any of it is
    // read.
    if (head.content_length > admission.max_body) {
      return Refuse(channel, ClosingAnswer(413, "Payload Too Large", "text/plain; charset=utf-8",
                                           "Corpo da requisição grande demais.\n"));
    }
    // The Expect line is left out of the replay, so the edge sends the interim 100 answer itself
    // before it reads the body.
    if (head.expect_continue && head.content_length > 0) {
      static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      if (!channel.WriteAll(kContinue, sizeof kContinue - 1, Clock::now() + limits_.write_timeout)) return;
    }
    std::string body;
    if (!ReadRequestBody(channel, pending, head.content_length, deadline, body)) {
      // A stall past the deadline gets 408; a peer that went away gets nothing, since kClosed maps
      // to the empty answer.
      return Refuse(channel, HeadRefusal(Clock::now() >= deadline ? HeadOutcome::kTimedOut : HeadOutcome::kClosed));
    }
    // The pass lives until this iteration ends, so it covers the whole library call; when Enter
    // gives no pass, the client gets 503.
    std::optional<CallGate::Pass> pass = admission.is_call ? calls_.Enter() : std::nullopt;
    if (admission.is_call && !pass) return Refuse(channel, BusyAnswer());
    // The library parses its request from this copy of the rebuilt head followed by the body.
    BufferedStream stream(channel, head.replay + body, limits_.write_timeout);
    body.clear();
    // The last request is served with close_connection set, either because the per-connection
    // count is reached or because the server is stopping.
    bool last = served + 1 >= limits_.max_calls_per_connection || Stopping();
    bool closed = false;
    // The loop ends when the library fails, when it has closed the connection, or when this was
    // the last call.
    if (!process_request(stream, last, closed, nullptr) || closed || last) return;
  }
}

}  // namespace qev::server
