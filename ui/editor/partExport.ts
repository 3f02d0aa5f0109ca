import type { Document } from '../core/document/document';

/** A part as its own exports read it: its name and its view as a document of its own. */
export interface PartExport {
  name: string;
  document: Document;
}
