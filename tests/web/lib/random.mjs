// SplitMix64, as the desktop's soak uses: a tiny generator whose whole output follows
// from the seed, so that a seed names the same choices on every run.
const MASK = (1n << 64n) - 1n;

export class Random {
  constructor(seed) { this.state = BigInt(seed) & MASK; }

  next() {
    this.state = (this.state + 0x9E3779B97F4A7C15n) & MASK;
    let z = this.state;
    z = ((z ^ (z >> 30n)) * 0xBF58476D1CE4E5B9n) & MASK;
    z = ((z ^ (z >> 27n)) * 0x94D049BB133111EBn) & MASK;
    return z ^ (z >> 31n);
  }

  // A whole number from 0 to n - 1 (n > 0); the modulo's slight bias does not matter here.
  below(n) { return Number(this.next() % BigInt(n)); }
  // A whole number from low to high, both included.
  between(low, high) { return low + this.below(high - low + 1); }
  // True in `percent` cases out of a hundred.
  percent(percent) { return this.below(100) < percent; }
  pick(list) { return list[this.below(list.length)]; }
  // One of [weight, value] pairs, each as likely as its weight.
  weighted(pairs) {
    let roll = this.below(pairs.reduce((sum, [weight]) => sum + weight, 0));
    for (const [weight, value] of pairs) {
      if (roll < weight) return value;
      roll -= weight;
    }
    throw new Error('no weights');
  }
}
