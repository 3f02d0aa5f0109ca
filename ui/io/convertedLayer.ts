/**
 * A layer of an outside file after conversion, before it becomes a document layer: pictures are
 * canvas-size straight RGBA.
 */
export interface ConvertedLayer {
  name: string;
  visible: boolean;
  /** As the file says; the document clamps it. */
  opacity: number;
  /** A label colour text, when the file's layer colour is one. */
  label?: string;
  clipped: boolean;
  /** Group layers hold children; image layers hold pictures. */
  children?: ConvertedLayer[];
  collapsed?: boolean;
  /** The one picture of a still layer. */
  image?: Uint8Array;
  /** Per document frame, the picture shown there or null; wins over `image`. */
  frames?: (Uint8Array | null)[];
}
