import { memo, useLayoutEffect, useRef, useState, type ComponentType, type ReactElement } from 'react';

/** Props named as event handlers ("onSelect", "setSelectedLayerIds"): called on input, never while rendering. */
const handlerName = /^(on|set)[A-Z]/;

type Handler = (...args: unknown[]) => unknown;

function shallowSame(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  const aKeys = Object.keys(a);
  if (aKeys.length !== Object.keys(b).length) return false;
  return aKeys.every((key) => (a as Record<string, unknown>)[key] === (b as Record<string, unknown>)[key]);
}

/** Equal props: the same values, an array made anew counting as the same when its items are (shallowly). */
export function sameProps(before: object, after: object): boolean {
  const a = before as Record<string, unknown>;
  const b = after as Record<string, unknown>;
  // Walked key by key, making no list: the window compares these props at every render.
  let count = 0;
  for (const key in b) {
    if (!Object.hasOwn(b, key)) continue;
    count++;
    if (!Object.hasOwn(a, key)) return false;
    const x = a[key];
    const y = b[key];
    if (x === y) continue;
    if (!(Array.isArray(x) && Array.isArray(y) && x.length === y.length && x.every((item, i) => shallowSame(item, y[i])))) return false;
  }
  for (const key in a) if (Object.hasOwn(a, key)) count--;
  return count === 0;
}

/**
 * The component rendered again only when what it shows changes. Its handlers ("on…", "set…"
 * props) are often made anew by the window at each render; they reach the component as functions
 * that keep their identity and call the handler of the latest render, so a new handler alone
 * renders nothing. Arrays of rows made anew from the same values count as unchanged too.
 */
export function memoWithLatestHandlers<P extends object>(Component: ComponentType<P>): (props: P) => ReactElement {
  const Shown = memo(Component, sameProps) as unknown as ComponentType<P>;
  function LatestHandlers(props: P) {
    const latest = useRef(props);
    useLayoutEffect(() => {
      latest.current = props;
    });
    const [forwarders] = useState(() => new Map<string, Handler>());
    const passed: Record<string, unknown> = {};
    for (const key in props) {
      if (!Object.hasOwn(props, key)) continue;
      const value = (props as Record<string, unknown>)[key];
      if (typeof value !== 'function' || !handlerName.test(key)) {
        passed[key] = value;
        continue;
      }
      let forward = forwarders.get(key);
      if (!forward) {
        forward = (...args: unknown[]) => (latest.current as Record<string, Handler | undefined>)[key]?.(...args);
        forwarders.set(key, forward);
      }
      passed[key] = forward;
    }
    return <Shown {...(passed as P)} />;
  }
  LatestHandlers.displayName = `Latest(${Component.displayName ?? Component.name})`;
  return LatestHandlers;
}
