#pragma once

#include <chrono>
#include <algorithm>
#include <cstddef>
#include <thread>

namespace qev::server {

// Calls run at once by default: four per core, so that a call waiting for the
// disk or for a lock leaves the cores busy with others, and no more than the
// database serves well (each call holds one of its connections).
inline size_t DefaultCallSlots() {
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<size_t>(4 * cores, 4, 32);
}

// What the HTTP edge allows one client before any request reaches the
// dispatcher (docs/server.md lists the flags and why the defaults).
struct EdgeLimits {
  // Connections served at once; one more is answered "busy" and closed.
  size_t max_connections = 512;
  // Calls run at once (each holds a database connection) ...
  size_t call_slots = DefaultCallSlots();
  // ... calls that may wait for a slot, and for how long, before "busy".
  size_t call_queue = 64;
  std::chrono::milliseconds queue_wait{10000};
  // A request's head and body must arrive within this time of its first byte.
  std::chrono::milliseconds read_timeout{15000};
  // An answer must be sent within this time.
  std::chrono::milliseconds write_timeout{15000};
  // A connection without a request for this long is closed.
  std::chrono::milliseconds idle_timeout{5000};
  // The request line and headers: bytes and header lines.
  size_t max_header_bytes = 16 * 1024;
  size_t max_header_count = 64;
  // Bodies: login and logout, and the data modules. The confirmation of a
  // quote of 2,000 items with every text filled to its width takes 5.6 MB new
  // and 11.2 MB with every item modified (each row sent twice).
  size_t session_body_bytes = 16 * 1024;
  size_t module_body_bytes = 16 * 1024 * 1024;
  // Calls on one kept-alive connection before it is closed.
  size_t max_calls_per_connection = 100000;
};

}  // namespace qev::server
