import type { Placement } from './clip';

/** Absent = an image layer, the only kind that holds cels. */
export type LayerKind = 'group' | 'clip';

export type OutlineShape = 'square' | 'circle' | 'horizontal' | 'vertical';

export type OutlinePlace = 'outside' | 'inside' | 'both';

/** An outline drawn around a layer's pixels. */
export interface LayerOutline {
  /** Palette slot 1..palette length − 1. */
  color: number;
  /** 1..8. */
  width: number;
  shape: OutlineShape;
  place: OutlinePlace;
}

/**
 * One entry of the layer tree. `Document.layers` lists layers bottom to top
 * in group-first order: right after each group comes its whole subtree.
 */
export interface Layer {
  /** Prefix "layer"; kept by the document file. */
  id: string;
  name: string;
  visible: boolean;
  /** 0.1..1; the view and layered exports apply it, flattened exports do not. */
  opacity: number;
  kind?: LayerKind;
  /** The group that holds this layer; absent = at the root. */
  parentId?: string;
  /** A group folded in the layer list. */
  collapsed?: boolean;
  /** One of the seven label colour texts. */
  label?: string;
  locked?: boolean;
  /** Pixel edits leave the cel's transparent pixels transparent. */
  alphaLocked?: boolean;
  /** Drawn only where its clip base has pixels. */
  clipped?: true;
  outline?: LayerOutline;
  /** Only on kind "clip". */
  placement?: Placement;
}
