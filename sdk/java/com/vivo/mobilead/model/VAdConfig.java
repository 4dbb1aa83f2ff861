package com.vivo.mobilead.model;

public class VAdConfig {
    private final String mediaId;
    private final boolean debug;

    private VAdConfig(Builder b) {
        mediaId = b.mediaId;
        debug = b.debug;
    }

    public String getMediaId() {
        return mediaId;
    }

    public boolean isDebug() {
        return debug;
    }

    public static class Builder {
        private String mediaId = "";
        private boolean debug;

        public Builder setMediaId(String id) {
            mediaId = id == null ? "" : id;
            return this;
        }

        public Builder setDebug(boolean on) {
            debug = on;
            return this;
        }

        public VAdConfig build() {
            return new VAdConfig(this);
        }
    }
}
