/*
 * Dialogs and popups that close on Escape, stacked in the order they opened. Only the topmost one
 * answers a press of Escape, and the key reaches nothing else on the page: one capturing listener
 * on the window takes it before any element or the editor's own key handling sees it.
 */

type EscapeHandler = () => void;

interface EscapeLayer {
  handler: EscapeHandler;
}

const layers: EscapeLayer[] = [];

function onKeyDown(event: KeyboardEvent): void {
  if (event.key !== 'Escape') return;
  const top = layers.at(-1);
  if (!top) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  top.handler();
}

/**
 * Puts a layer on top of the stack; Escape calls `handler` while it is the topmost. The answer
 * removes it again (from wherever it stands by then).
 */
export function pushEscapeLayer(handler: EscapeHandler): () => void {
  const layer: EscapeLayer = { handler };
  if (layers.length === 0) window.addEventListener('keydown', onKeyDown, true);
  layers.push(layer);
  return () => {
    const index = layers.indexOf(layer);
    if (index < 0) return;
    layers.splice(index, 1);
    if (layers.length === 0) window.removeEventListener('keydown', onKeyDown, true);
  };
}
