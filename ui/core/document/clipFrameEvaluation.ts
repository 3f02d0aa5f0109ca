/** One rendered frame of a part: the part and the index of one of its frames. */
export interface ClipFrameKey {
  clipId: string;
  frame: number;
}

export function clipFrameKey(key: ClipFrameKey): string {
  return `${key.clipId}#${key.frame}`;
}

/** What a key's computation may read: the value of a key already computed, or none. */
export type ClipFrameLookup<T> = (key: ClipFrameKey) => T | undefined;

interface PendingKey {
  key: ClipFrameKey;
  text: string;
  expanded: boolean;
}

/**
 * Computes every key after its dependencies, each at most once, into the
 * memo (which may carry values from earlier calls) and returns it. The walk
 * keeps its own stack, so deep nesting cannot exhaust the call stack. A
 * dependency still in progress (a cycle) is not waited for: its lookup gives
 * none while the key that needs it is computed.
 */
export function evaluateClipFrames<T>(
  keys: Iterable<ClipFrameKey>,
  dependencies: (key: ClipFrameKey) => Iterable<ClipFrameKey>,
  compute: (key: ClipFrameKey, lookup: ClipFrameLookup<T>) => T,
  memo: Map<string, T> = new Map(),
): Map<string, T> {
  const lookup: ClipFrameLookup<T> = (key) => memo.get(clipFrameKey(key));
  const inProgress = new Set<string>();
  for (const key of keys) {
    const text = clipFrameKey(key);
    if (memo.has(text)) continue;
    const stack: PendingKey[] = [{ key, text, expanded: false }];
    while (stack.length > 0) {
      const top = stack[stack.length - 1];
      if (memo.has(top.text)) {
        stack.pop();
      } else if (top.expanded) {
        stack.pop();
        inProgress.delete(top.text);
        memo.set(top.text, compute(top.key, lookup));
      } else {
        top.expanded = true;
        inProgress.add(top.text);
        for (const dependency of dependencies(top.key)) {
          const dependencyText = clipFrameKey(dependency);
          if (!memo.has(dependencyText) && !inProgress.has(dependencyText)) {
            stack.push({ key: dependency, text: dependencyText, expanded: false });
          }
        }
      }
    }
  }
  return memo;
}
