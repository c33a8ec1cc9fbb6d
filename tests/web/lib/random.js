'use strict';
// A small seeded generator (mulberry32), so every run of a test picks the same instants.
function seeded(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  // A whole number from `low` up to but not including `high`.
  next.between = (low, high) => low + Math.floor(next() * (high - low));
  return next;
}
module.exports = { seeded };
