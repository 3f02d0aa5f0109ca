/*
 * Menus, popovers and context menus that close on a press outside them, in the order they opened.
 * A press outside every one of them only closes them: it reaches nothing under them, neither the
 * press nor its release and click, so the click that shuts the View menu over the canvas draws
 * nothing. A press on a menu bar title still opens that title's menu, so the user can go from menu
 * to menu. A press inside one of them closes only those it lies outside of and is left alone.
 *
 * The listeners are put on the window when this module is first loaded, before the page renders,
 * so that they see each press ahead of every other listener of the window.
 */

export interface OutsidePressLayer {
  /** Whether a press on this node counts as inside (the popup, and the button that opened it). */
  contains(target: Node): boolean;
  onOutside(): void;
}

const layers: OutsidePressLayer[] = [];

/** Presses here close what is open and still act: the menu bar's titles. */
const stillActs = '[data-menubar-title]';

/** The rest of the press being swallowed. */
let swallowing = false;

function swallow(event: Event): void {
  event.preventDefault();
  event.stopImmediatePropagation();
}

function pressed(event: PointerEvent): void {
  swallowing = false;
  if (layers.length === 0 || !(event.target instanceof Node)) return;
  const target = event.target;
  const outside = layers.filter((layer) => !layer.contains(target));
  if (outside.length === 0) return;
  for (const layer of outside.toReversed()) layer.onOutside();
  const insideOne = outside.length < layers.length;
  if (insideOne || (target instanceof Element && target.closest(stillActs))) return;
  swallowing = true;
  swallow(event);
}

function restOfPress(event: Event): void {
  if (swallowing) swallow(event);
}

/** The release ends the press; its click follows within the same dispatch, so it is taken too. */
function released(event: Event): void {
  if (!swallowing) return;
  swallow(event);
  setTimeout(() => {
    swallowing = false;
  }, 0);
}

if (typeof window !== 'undefined') {
  window.addEventListener('pointerdown', pressed, true);
  for (const type of ['mousedown', 'mouseup', 'click', 'auxclick', 'dblclick', 'contextmenu']) {
    window.addEventListener(type, restOfPress, true);
  }
  window.addEventListener('pointerup', released, true);
}

/** Puts a layer on top; the answer removes it again (from wherever it stands by then). */
export function pushOutsidePressLayer(layer: OutsidePressLayer): () => void {
  layers.push(layer);
  return () => {
    const index = layers.indexOf(layer);
    if (index >= 0) layers.splice(index, 1);
  };
}
