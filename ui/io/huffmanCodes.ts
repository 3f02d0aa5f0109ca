/*
 * Huffman codes as deflate stores them: only the length of each symbol's code is sent, and the
 * codes follow from the lengths (canonical codes).
 */

/** Code lengths of the tree the frequencies build, ignoring any length limit; 0 for unused symbols. */
function treeDepths(frequencies: ArrayLike<number>): Uint8Array {
  const lengths = new Uint8Array(frequencies.length);
  const used: number[] = [];
  for (let symbol = 0; symbol < frequencies.length; symbol++) if (frequencies[symbol] > 0) used.push(symbol);
  if (used.length === 1) lengths[used[0]] = 1;
  if (used.length < 2) return lengths;
  used.sort((a, b) => frequencies[a] - frequencies[b] || a - b);
  const leaves = used.length;
  // Leaves come first, joined nodes after them; joined nodes are made in order of weight, so two
  // queues (leaves, joined nodes) always hold the two lightest at their fronts.
  const weight = new Float64Array(2 * leaves - 1);
  const parent = new Int32Array(2 * leaves - 1);
  used.forEach((symbol, leaf) => (weight[leaf] = frequencies[symbol]));
  let nextLeaf = 0;
  let nextJoined = leaves;
  for (let made = leaves; made < 2 * leaves - 1; made++) {
    const leafIsLighter = () => nextJoined >= made || weight[nextLeaf] <= weight[nextJoined];
    const take = () => (nextLeaf < leaves && leafIsLighter() ? nextLeaf++ : nextJoined++);
    const first = take();
    const second = take();
    weight[made] = weight[first] + weight[second];
    parent[first] = made;
    parent[second] = made;
  }
  const depth = new Uint8Array(2 * leaves - 1);
  for (let node = 2 * leaves - 3; node >= 0; node--) depth[node] = depth[parent[node]] + 1;
  used.forEach((symbol, leaf) => (lengths[symbol] = depth[leaf]));
  return lengths;
}

/**
 * Code lengths of at most `maxBits` for the frequencies; 0 for unused symbols. Too deep a tree is
 * rebuilt from flattened frequencies (halved, never below 1) until it fits: a little longer
 * output for rare symbols, never an invalid code.
 */
export function huffmanCodeLengths(frequencies: ArrayLike<number>, maxBits: number): Uint8Array {
  let counts = Array.from(frequencies);
  for (;;) {
    const lengths = treeDepths(counts);
    if (lengths.every((length) => length <= maxBits)) return lengths;
    counts = counts.map((count) => (count > 0 ? Math.max(1, count >>> 1) : 0));
  }
}

/** The canonical code of each symbol, bit-reversed so that it can be written lowest bit first. */
export function canonicalCodes(lengths: Uint8Array): Uint16Array {
  const maxLength = Math.max(0, ...lengths);
  const countOfLength = new Uint16Array(maxLength + 1);
  for (const length of lengths) if (length > 0) countOfLength[length]++;
  const nextCode = new Uint16Array(maxLength + 2);
  for (let length = 1, code = 0; length <= maxLength; length++) {
    code = (code + countOfLength[length - 1]) << 1;
    nextCode[length] = code;
  }
  const codes = new Uint16Array(lengths.length);
  lengths.forEach((length, symbol) => {
    if (length === 0) return;
    let code = nextCode[length]++;
    let reversed = 0;
    for (let bit = 0; bit < length; bit++) {
      reversed = (reversed << 1) | (code & 1);
      code >>>= 1;
    }
    codes[symbol] = reversed;
  });
  return codes;
}
