/** What the layer list and the timeline may do with parts; the root supplies it where parts are offered. */
export interface PartHandlers {
  /** The document has parts to place. */
  hasClips: boolean;
  onOpenPlace: () => void;
  onEnter: (layerId: string) => void;
  onBake: (layerId: string) => void;
  onDetach: (layerId: string) => void;
  onFit: (layerId: string) => void;
  onMake: (layerIds: string[]) => void;
  onMakeRange: (layerIds: string[], frameIds: string[]) => void;
  onSpriteSheet: (layerId: string) => void;
  onExportUlo: (layerId: string) => void;
  onSetPlacementRange: (layerId: string, fromFrameId: string, toFrameId: string) => void;
}
