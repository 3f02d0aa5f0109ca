import { useCallback, useState } from 'react';
import type { Rect } from '../core/document/rect';
import type { SettingsValues } from '../editor/settingsSchema';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** The files an export of the slices would write, and what stops or shortens it. */
export interface SliceExportPreview<File> {
  files: readonly File[];
  /** The slice name that two slices share as a file name, or null. */
  collision: string | null;
  /** Names of the slices off the canvas. */
  skipped: readonly string[];
}

export type SliceExportScale = 1 | 2 | 4 | 8;

export interface SliceControllerInputs<File> {
  settings: SettingsValues;
  setSetting: (key: 'slice.overlay', value: boolean) => void;
  selectionBounds: Rect | null;
  addSliceFromSelection: () => string | null;
  exportSlicePixels: (scale: SliceExportScale) => SliceExportPreview<File>;
  exportOneSlicePixels: (sliceId: string, scale: SliceExportScale) => File | null;
  /** Asks for a folder and writes the files; the count written, or null when cancelled. */
  exportSlicesToFolder: (files: readonly File[]) => Promise<number | null>;
  exportSlicePng: (file: File) => Promise<boolean>;
  showNotice: (message: string, kind?: 'info' | 'error') => void;
  m: UiTextTable;
}

export interface SliceController {
  showSlices: boolean;
  toggleShowSlices: () => void;
  renamingSliceId: string | null;
  setRenamingSliceId: (sliceId: string | null) => void;
  sliceExportScale: SliceExportScale;
  setSliceExportScale: (scale: SliceExportScale) => void;
  sliceExportOpen: boolean;
  setSliceExportOpen: (open: boolean) => void;
  handleCreateSliceFromSelection: () => void;
  /** The export confirmation's button: writes every marked slice at the chosen scale. */
  handleExportSlices: () => Promise<void>;
  handleExportOneSlice: (sliceId: string) => Promise<void>;
}

/**
 * The slice overlay switch, the slice being renamed, and slice exports with their notices: a
 * name collision stops an export, slices off the canvas are skipped and named.
 */
export function useSliceController<File>(inputs: SliceControllerInputs<File>): SliceController {
  const { settings, setSetting, selectionBounds, addSliceFromSelection, showNotice, m } = inputs;
  const [renamingSliceId, setRenamingSliceId] = useState<string | null>(null);
  const [sliceExportScale, setSliceExportScale] = useState<SliceExportScale>(1);
  const [sliceExportOpen, setSliceExportOpen] = useState(false);
  const showSlices = settings['slice.overlay'];

  const toggleShowSlices = useCallback(() => setSetting('slice.overlay', !showSlices), [setSetting, showSlices]);

  const handleCreateSliceFromSelection = useCallback(() => {
    if (!selectionBounds) {
      showNotice(m['slice.noSelection']);
      return;
    }
    const sliceId = addSliceFromSelection();
    if (sliceId === null) return;
    setSetting('slice.overlay', true);
    setRenamingSliceId(sliceId);
  }, [selectionBounds, addSliceFromSelection, setSetting, showNotice, m]);

  const { exportSlicePixels, exportSlicesToFolder, exportOneSlicePixels, exportSlicePng } = inputs;
  const handleExportSlices = useCallback(async () => {
    const preview = exportSlicePixels(sliceExportScale);
    setSliceExportOpen(false);
    if (preview.collision !== null) {
      showNotice(m['notice.sliceExportCollision'](preview.collision));
      return;
    }
    if (preview.files.length === 0) {
      showNotice(m['slice.noExportTargets']);
      return;
    }
    const written = await exportSlicesToFolder(preview.files);
    if (written === null) return;
    if (preview.skipped.length > 0) {
      showNotice(m['notice.sliceExportSkipped'](written, preview.skipped.join(', ')));
    } else {
      showNotice(m['notice.sliceExported'](written));
    }
  }, [exportSlicePixels, exportSlicesToFolder, sliceExportScale, showNotice, m]);

  const handleExportOneSlice = useCallback(
    async (sliceId: string) => {
      const file = exportOneSlicePixels(sliceId, sliceExportScale);
      if (file === null) {
        showNotice(m['slice.offCanvas']);
        return;
      }
      if (await exportSlicePng(file)) showNotice(m['notice.sliceExported'](1));
    },
    [exportOneSlicePixels, exportSlicePng, sliceExportScale, showNotice, m],
  );

  return {
    showSlices,
    toggleShowSlices,
    renamingSliceId,
    setRenamingSliceId,
    sliceExportScale,
    setSliceExportScale,
    sliceExportOpen,
    setSliceExportOpen,
    handleCreateSliceFromSelection,
    handleExportSlices,
    handleExportOneSlice,
  };
}
