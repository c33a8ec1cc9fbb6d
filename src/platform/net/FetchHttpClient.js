// Analytics hits through the browser's fetch. A page has no threads and nothing may hold up a
// frame, so a hit is only queued here and sent by the browser; its end (whatever it is) arrives
// as a callback between frames. Nobody reads the answer: the request goes as "no-cors" without
// credentials or referrer, redirects end it (as on the desktop, none is followed), and every
// request is abandoned after its time-out.
var SlotsFetchQueue = {
    // A bounded queue over send(url, done), which calls done() once however the request ends.
    // At most `parallel` requests are under way; past `capacity` waiting, the oldest waiting one
    // is given up. get(url) answers true when it gave one up.
    Queue: function(send, capacity, parallel) {
        var waiting = [];
        var running = 0;
        var counts = {finished: 0, dropped: 0};
        function pump() {
            while (running < parallel && waiting.length > 0) {
                running++;
                send(waiting.shift(), function() {
                    running--;
                    counts.finished++;
                    pump();
                });
            }
        }
        return {
            get: function(url) {
                var gaveUp = false;
                if (waiting.length >= capacity) {
                    waiting.shift();
                    counts.dropped++;
                    gaveUp = true;
                }
                waiting.push(url);
                pump();
                return gaveUp;
            },
            finished: function() { return counts.finished; },
            dropped: function() { return counts.dropped; }
        };
    },

    // Makes the page's queue (web.fetches) over the browser's fetch: 0, or -1 where the page has
  // no fetch at all (node, which runs the build's probes).
  start: function (web, capacity, parallel, timeoutMs) {
    if (typeof fetch !== 'function') {
      return -1;
    }
    var timers = { setTimeout: setTimeout.bind(null), clearTimeout: clearTimeout.bind(null) };
    web.fetches = SlotsFetchQueue.Queue(SlotsFetchQueue.sender(fetch.bind(null), timeoutMs, timers),
                                        capacity, parallel);
    return 0;
  },

  // send() for a Queue over `fetchFn` (window.fetch), each request abandoned after timeoutMs.
    sender: function(fetchFn, timeoutMs, timers) {
        return function(url, done) {
            var ended = false;
            function end() {
                if (!ended) {
                    ended = true;
                    timers.clearTimeout(timer);
                    done();
                }
            }
            var controller = typeof AbortController === 'function' ? new AbortController() : null;
            var timer = timers.setTimeout(function() {
                if (controller) {
                    controller.abort();
                }
                end();
            }, timeoutMs);
            try {
                fetchFn(url, {
                    method: 'GET',
                    mode: 'no-cors',
                    credentials: 'omit',
                    redirect: 'error',
                    referrerPolicy: 'no-referrer',
                    cache: 'no-store',
                    signal: controller ? controller.signal : undefined
                }).then(function(response) {
                    if (response && response.body && typeof response.body.cancel === 'function') {
                        response.body.cancel();
                    }
                    end();
                }, end);
            } catch (error) {
                end();
            }
        };
    }
};
