/*
 * Work put off until just after the present task, all of it run together in one zero-delay timer:
 * the previews of an unfolded or scrolled timeline are drawn in one task instead of one task each,
 * so the page does not stop to paint between them.
 */
const waiting = new Set<() => void>();
let scheduled = false;

function runWaiting(): void {
  scheduled = false;
  const batch = [...waiting];
  waiting.clear();
  for (const work of batch) work();
}

/** Runs `work` in the next batch; the answer takes it back out if it has not run yet. */
export function inNextTaskBatch(work: () => void): () => void {
  waiting.add(work);
  if (!scheduled) {
    scheduled = true;
    setTimeout(runWaiting, 0);
  }
  return () => waiting.delete(work);
}
