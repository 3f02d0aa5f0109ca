/**
 * The last value worked out, kept while every part of its key stays the same
 * (compared with ===): for getters that the view reads on every render and
 * that cost a pass over the canvas.
 */
export class KeyedMemo<Value> {
  private key: readonly unknown[] | null = null;
  private value: Value | undefined;

  get(key: readonly unknown[], make: () => Value): Value {
    const kept = this.key;
    if (kept && kept.length === key.length && kept.every((part, i) => part === key[i])) return this.value as Value;
    this.value = make();
    this.key = key;
    return this.value;
  }
}
