/*
 * What the editor shows to browser tests. Parts of the editor hand their live objects in here; only
 * a test build opens the registry and publishes it on the window, so in the shipped application
 * handing something in does nothing and keeps nothing alive.
 */
let registry: Map<string, unknown> | null = null;

/** Offers `value` to browser tests under `name`. */
export function exposeToTests(name: string, value: unknown): void {
  registry?.set(name, value);
}

/** Starts keeping what is offered; the test bench calls this before anything renders. */
export function openTestRegistry(): ReadonlyMap<string, unknown> {
  registry ??= new Map();
  return registry;
}
