done = function(summary, latency, requests)
  io.write(string.format("p95 %.2f ms  p99 %.2f ms  requests %d\n", latency:percentile(95)/1000, latency:percentile(99)/1000, summary.requests))
end
