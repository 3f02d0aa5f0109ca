/** Where an element lay on the page, in viewport pixels. */
export interface AnchorBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The element whose title the window's tooltip shows, as it was when the pointer last moved. */
export interface TooltipAnchor {
  element: Element;
  title: string;
  box: AnchorBox;
}

/** The element whose title a tooltip shows for a pointer over `target`, or null when there is none. */
export function tooltipAnchorOf(target: EventTarget | null): TooltipAnchor | null {
  const element = target instanceof Element ? target.closest('[title]') : null;
  const title = element?.getAttribute('title') ?? '';
  if (!element || title === '') return null;
  return { element, title, box: boxOf(element) };
}

function boxOf(element: Element): AnchorBox {
  const { left, top, width, height } = element.getBoundingClientRect();
  return { left, top, width, height };
}

/**
 * Whether the tooltip made from `anchor` no longer belongs where it is: its element has gone from
 * the page, moved or changed size, changed its title, or is no longer the titled element under the
 * pointer (something now covers it).
 */
export function tooltipAnchorStale(anchor: TooltipAnchor, now: { connected: boolean; title: string | null; box: AnchorBox; underPointer: Element | null }): boolean {
  if (!now.connected || now.title !== anchor.title || now.underPointer !== anchor.element) return true;
  const { box } = now;
  return box.left !== anchor.box.left || box.top !== anchor.box.top || box.width !== anchor.box.width || box.height !== anchor.box.height;
}

/**
 * The web view's tooltips come from title attributes and follow the pointer's moves only. This
 * keeps the element under the pointer in view and, when the page changes under a still pointer so
 * that the tooltip's element goes away, moves or changes, calls `recheck` once so that the window
 * looks again at what lies under the pointer. Returns the function that stops watching.
 */
export function followTooltipAnchor(recheck: () => void, view: Window = window): () => void {
  const page = view.document;
  let anchor: TooltipAnchor | null = null;
  let pointer = { x: 0, y: 0 };
  let checking = 0;

  // A held button hides the tooltip, and a drag under way must meet no move it did not make: while
  // any button is down there is nothing to follow.
  const moved = (event: PointerEvent) => {
    pointer = { x: event.clientX, y: event.clientY };
    anchor = event.buttons === 0 ? tooltipAnchorOf(event.target) : null;
  };
  const pressed = () => {
    anchor = null;
  };
  const left = (event: PointerEvent) => {
    if (event.relatedTarget === null) anchor = null;
  };
  const check = () => {
    checking = 0;
    if (!anchor) return;
    const { element } = anchor;
    const stale = tooltipAnchorStale(anchor, {
      connected: element.isConnected,
      title: element.getAttribute('title'),
      box: boxOf(element),
      underPointer: page.elementFromPoint(pointer.x, pointer.y)?.closest('[title]') ?? null,
    });
    if (!stale) return;
    anchor = null;
    recheck();
  };
  const changed = new MutationObserver(() => {
    if (anchor && checking === 0) checking = view.requestAnimationFrame(check);
  });
  changed.observe(page.documentElement, { subtree: true, childList: true, attributes: true });
  view.addEventListener('pointermove', moved, { capture: true, passive: true });
  view.addEventListener('pointerover', moved, { capture: true, passive: true });
  view.addEventListener('pointerout', left, { capture: true, passive: true });
  view.addEventListener('pointerdown', pressed, { capture: true, passive: true });
  return () => {
    changed.disconnect();
    if (checking !== 0) view.cancelAnimationFrame(checking);
    view.removeEventListener('pointermove', moved, true);
    view.removeEventListener('pointerover', moved, true);
    view.removeEventListener('pointerout', left, true);
    view.removeEventListener('pointerdown', pressed, true);
  };
}
